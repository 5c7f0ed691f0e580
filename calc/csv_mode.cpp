// A CSV of calculations, streamed in ordered batches: the reader only finds
// where the records end and cuts them into batches; the workers parse,
// convert, compute and format each batch's rows; the writer writes the
// finished batches in input order.
#include <algorithm>
#include <memory>
#include <optional>

#include "calc/errors.h"
#include "calc/progress.h"
#include "calc/run.h"
#include "calc/surprises.h"
#include "engine/ordered_batches.h"
#include "numtext/exact_text.h"
#include "numtext/letters.h"
#include "text/csv.h"
#include "text/display.h"

namespace {

// A batch ends after this many bytes of input text, when the input pauses,
// or after as many rows as RowCost says (engine/ordered_batches.h).
constexpr std::size_t BatchBytes = 1024 * 1024;
// The most rows, and bytes of their text, read and not yet written,
// whatever the number of workers: the memory of a run stays bounded for
// short rows and for long ones.
constexpr std::size_t MaxRowsInFlight = 32 * BatchRows;
constexpr std::size_t MaxBytesInFlight = 16 * BatchBytes;

// What each input column is, and the columns added after them.
enum class Role { Field, Carried, Message, Caption, Fault };

struct Column {
    Role role;
    int id = 0; // Role::Field
};

struct CsvPlan {
    std::string source; // as the messages name it
    Encoding encoding;  // of the cells as read (UTF-8 once UTF-16 is decoded)
    char separator;     // read
    std::vector<Column> columns;
    std::size_t inputColumns = 0;
    std::vector<std::size_t> writeColumns; // where each written field goes
    std::size_t messageColumn = 0;
    std::size_t captionColumn = 0;
    std::size_t faultColumn = 0;
    NameStyle names = NameStyle::Control;
    FieldTexts given; // from the command line, for every row
    // The columns of targets in percent, each with its name, UTF-8.
    std::vector<std::pair<std::size_t, std::string>> percentColumns;
};

// The column of the plan so far that stands for `role` (and field `id`).
std::optional<std::size_t> ColumnFor(const CsvPlan& plan, Role role, int id)
{
    for (std::size_t k = 0; k < plan.columns.size(); ++k)
        if (plan.columns[k].role == role && plan.columns[k].id == id)
            return k;
    return std::nullopt;
}

// A column as a message names it, "'ID' (column 1)", and the byte-order
// mark that starts it after the one the file starts with.
std::string ColumnText(const std::string& name, std::size_t column)
{
    return Quoted(name) + " (column " + std::to_string(column + 1) +
           (column == 0 && name.starts_with(CsvByteOrderMark) ? ", after a second byte-order mark)"
                                                              : ")");
}

// The most columns a note or a message names; it counts the others.
constexpr std::size_t NamedColumns = 8;

// Columns as a message names them: "'ID' (column 1), '' (column 4)", the
// first NamedColumns of them, then how many more.
class ColumnList {
public:
    void Add(const std::string& name, std::size_t column)
    {
        if (count_++ < NamedColumns)
            text_ += (text_.empty() ? "" : ", ") + ColumnText(name, column);
    }
    bool Empty() const { return count_ == 0; }
    std::string Text() const
    {
        if (count_ <= NamedColumns)
            return text_;
        return text_ + " and " + std::to_string(count_ - NamedColumns) + " more";
    }

private:
    std::string text_;
    std::size_t count_ = 0;
};

std::string ShortName(const Run& run, int id)
{
    return FieldName(run.command.page, FieldOf(run.command.page, id), NameStyle::Short);
}

// The fields `command` reads, by their short names: "a, n".
std::string ReadNames(const Run& run)
{
    std::string names;
    for (int id : run.command.reads)
        names += (names.empty() ? "" : ", ") + ShortName(run, id);
    return names;
}

// Why a header may name no field it is meant to: the file's separator is
// another, or the first line is data.
std::string HeaderHint(const std::vector<std::string>& header, char separator)
{
    for (char other : {CsvTab, CsvSemicolon, CsvComma}) {
        if (other == separator)
            continue;
        for (const std::string& name : header)
            if (name.find(other) != std::string::npos)
                return "; the file looks " + SeparatorOption(other) +
                       "-separated: use --separator " + SeparatorOption(other);
    }
    bool numbers = false;
    for (const std::string& name : header) {
        if (Trimmed(name).empty())
            continue;
        if (!StrictNumber(name, false))
            return std::string();
        numbers = true;
    }
    return numbers ? "; the first line looks like data: is the header line missing?"
                   : std::string();
}

// The columns of the header, the fields given on the command line, and the
// names of the columns written.
CsvPlan PlanColumns(const Run& run, const std::vector<std::string>& header, std::size_t line,
                    CsvPlan plan, std::vector<std::string>& names)
{
    const std::string& source = plan.source;
    plan.inputColumns = header.size();
    std::optional<NameStyle> style;
    std::vector<std::string> utf8Names; // as the columns name fields, UTF-8
    ColumnList carried, overwritten;
    bool readsAny = false;
    for (std::size_t c = 0; c < header.size(); ++c) {
        // A name that is no text of the input's encoding is refused: most
        // likely the file is in the other one, and its fields, unnamed,
        // would be empty in every row.
        std::string fault;
        std::optional<std::string> name;
        if (WellFormed(header[c], plan.encoding, "the name", fault))
            name = Recoded(Trimmed(header[c]), plan.encoding, Encoding::Utf8, "the name", fault);
        if (!name)
            throw InputError{AtPosition(source, line, c + 1, fault)};
        NameStyle named = NameStyle::Control;
        const PageField* field = FindField(run.command.page, *name, named);
        Column column{Role::Carried, 0};
        if (field != nullptr) {
            column = {Role::Field, field->id};
            readsAny = readsAny || ReadsField(run.command, field->id);
            if (std::find(run.command.writes.begin(), run.command.writes.end(), field->id) !=
                run.command.writes.end())
                overwritten.Add(*name, c);
            if (!style)
                style = named;
        } else if (SameLetters(*name, "message")) {
            column.role = Role::Message;
        } else if (SameLetters(*name, "caption")) {
            column.role = Role::Caption;
        } else if (SameLetters(*name, "fault")) {
            column.role = Role::Fault;
        } else {
            carried.Add(*name, c);
        }
        if (column.role != Role::Carried) {
            if (std::optional<std::size_t> k = ColumnFor(plan, column.role, column.id))
                throw InputError{AtPosition(source, line, c + 1,
                                            "the column " + Quoted(*name) +
                                                " stands for the same as column " +
                                                std::to_string(*k + 1))};
        }
        plan.columns.push_back(column);
        std::optional<std::string> shown =
            Recoded(header[c], plan.encoding, run.outEncoding, "the name", fault);
        names.push_back(shown ? *shown : *name);
        utf8Names.push_back(*name);
    }

    // The fields of the command line, for the fields no column names.
    std::vector<GivenField> given = GivenFields(run.command, run.line.assignments);
    for (const GivenField& g : given)
        if (std::optional<std::size_t> k = ColumnFor(plan, Role::Field, g.field->id))
            throw UsageError{"the field " + std::string(g.field->control) + " is given twice (" +
                             Quoted(utf8Names[*k]) + ", column " + std::to_string(*k + 1) + " of " +
                             source + ", and " + Quoted(g.spelled) + " on the command line)"};
    plan.given = PageTexts(given);

    // A column that names a field but for an invisible character: the
    // likeliest reason why a field is not named.
    auto invisibleHint = [&](int id) {
        for (std::size_t c = 0; c < header.size(); ++c) {
            NameStyle unused;
            const PageField* field =
                plan.columns[c].role == Role::Carried
                    ? FindField(run.command.page, Trimmed(Visible(utf8Names[c])), unused)
                    : nullptr;
            if (field != nullptr && (id == 0 || field->id == id))
                return "; " + ColumnText(utf8Names[c], c) +
                       " names it but for an invisible character";
        }
        return std::string();
    };
    const std::string commandName = run.command.name;
    if (!readsAny && given.empty()) {
        std::string hint = invisibleHint(0);
        if (hint.empty())
            hint = HeaderHint(header, plan.separator);
        throw InputError{AtPosition(source, line, 0,
                                    "the header names none of the fields " + commandName +
                                        " reads (" + ReadNames(run) + ")" + hint)};
    }
    std::string missing, hints;
    for (const NeededField& needed : NeededFields(run.command)) {
        auto named = [&](int id) {
            if (id == 0)
                return false;
            if (ColumnFor(plan, Role::Field, id))
                return true;
            for (const GivenField& g : given)
                if (g.field->id == id)
                    return true;
            return false;
        };
        if (named(needed.field) || named(needed.alternative))
            continue;
        missing += (missing.empty() ? "" : ", ") + ShortName(run, needed.field);
        if (needed.alternative != 0)
            missing += " or " + ShortName(run, needed.alternative);
        if (hints.empty())
            hints = invisibleHint(needed.field);
        if (hints.empty() && needed.alternative != 0)
            hints = invisibleHint(needed.alternative);
    }
    if (hints.empty() && !carried.Empty())
        hints = "; the columns that name no field: " + carried.Text();
    if (!missing.empty())
        throw InputError{AtPosition(source, line, 0,
                                    "no column names " + missing + ", which " + commandName +
                                        " reads: add the column, or give NAME=TEXT for every row" +
                                        hints)};

    plan.names = style.value_or(NameStyle::Control);
    for (std::size_t c = 0; c < header.size(); ++c)
        if (plan.columns[c].role == Role::Field)
            if (ReadsPercentTarget(run.command, plan.columns[c].id))
                plan.percentColumns.emplace_back(c, utf8Names[c]);
    if (!run.line.quiet) {
        auto note = [&](const std::string& text) {
            run.Err(FromUtf8(FailureText(text, false), run.errEncoding));
        };
        if (!carried.Empty())
            note("carried through unchanged, naming no field of " + commandName + ": " +
                 carried.Text());
        if (!overwritten.Empty())
            note("overwritten with the results, naming a field that " + commandName +
                 " writes: " + overwritten.Text());
        for (const GivenField& g : given)
            if (std::optional<std::string> percent =
                    PercentTargetNote(run.command, g.field->id, g.spelled, g.text))
                note(*percent);
    }

    // Each written field, then the refusal columns, that the input lacks.
    auto columnOf = [&](Role role, int id, std::string name) {
        if (std::optional<std::size_t> k = ColumnFor(plan, role, id))
            return *k;
        plan.columns.push_back({role, id});
        names.push_back(std::move(name));
        return plan.columns.size() - 1;
    };
    for (int id : run.command.writes)
        plan.writeColumns.push_back(
            columnOf(Role::Field, id, run.NameOf(id, plan.names, run.outEncoding)));
    plan.messageColumn = columnOf(Role::Message, 0, "message");
    plan.captionColumn = columnOf(Role::Caption, 0, "caption");
    plan.faultColumn = columnOf(Role::Fault, 0, "fault");
    return plan;
}

struct RecordSpan {
    std::size_t offset;
    std::size_t size;
    std::size_t line;
};

struct Batch {
    std::string text; // the records, one after another
    std::vector<RecordSpan> records;
    std::uint64_t bytesThrough = 0; // input read when the batch was cut
    // What the worker made of it:
    std::string output; // the lines of the rows computed
    std::size_t rows = 0;
    bool anyRefused = false;
    std::optional<std::string> fault; // the malformed row that ends the input
    // The first of each kind of note in the batch (surprises.h), with its
    // line.
    std::optional<std::string> percentNote;
    std::optional<std::string> abandonNote;

    BatchSize Input() const { return {records.size(), text.size()}; }

    // Empties the batch for the next one, keeping its memory.
    void Clear()
    {
        text.clear();
        records.clear();
        output.clear();
        rows = 0;
        anyRefused = false;
        fault.reset();
        percentNote.reset();
        abandonNote.reset();
    }
};

// What a worker computes a batch in: kept from batch to batch, so that a
// long run allocates nothing per row, and held by the workers only, so
// that the batches waiting keep just their texts.
struct WorkerBuffers {
    std::vector<FieldTexts> texts;
    std::vector<std::string> cells;
    std::vector<RowResult> results;
    std::vector<std::size_t> computed; // each record's row of texts, or Blank
};

// A worker's context: its pages and its buffers.
struct CsvWorker {
    PageRunner runner;
    WorkerBuffers buffers;
};

// A record whose cells are all blank: carried through, not computed.
constexpr std::size_t Blank = static_cast<std::size_t>(-1);

// The rows of `batch`, computed on `worker`'s pages in its buffers and
// formatted by `writer`: every row up to the first malformed one, side by
// side where the command can.
void ComputeBatch(const Run& run, const CsvPlan& plan, const RowWriter& writer, Batch& batch,
                  CsvWorker& worker)
{
    WorkerBuffers& buffers = worker.buffers;
    // The input cells of every row, one after another, as they are written
    // out; the columns added are filled in as each row is written.
    const std::size_t width = plan.inputColumns;
    std::vector<FieldTexts>& rows = buffers.texts;
    std::vector<std::string>& cells = buffers.cells;
    std::vector<std::size_t>& computed = buffers.computed;
    if (rows.size() < batch.records.size())
        rows.resize(batch.records.size());
    cells.resize(batch.records.size() * width);
    computed.clear();
    std::size_t count = 0;
    std::vector<std::string> fields;
    CsvError error;
    std::string fault;
    for (const RecordSpan& span : batch.records) {
        std::string_view record(batch.text.data() + span.offset, span.size);
        if (!ParseCsvRecord(record, span.line, plan.inputColumns, fields, error, plan.separator)) {
            batch.fault = AtPosition(plan.source, error.line, error.column, error.message);
            break;
        }
        const std::size_t first = computed.size() * width;
        if (std::all_of(fields.begin(), fields.end(),
                        [](const std::string& f) { return Trimmed(f).empty(); })) {
            for (std::size_t c = 0; c < width; ++c)
                cells[first + c].swap(fields[c]);
            computed.push_back(Blank);
            continue;
        }
        FieldTexts& texts = rows[count];
        texts.clear();
        for (std::size_t c = 0; c < plan.inputColumns && !batch.fault; ++c) {
            const Column& column = plan.columns[c];
            if (column.role == Role::Field) {
                std::optional<std::string> page =
                    PageText(fields[c], plan.encoding, "the field", fault);
                if (!page)
                    batch.fault = AtPosition(plan.source, span.line, c + 1, fault);
                else
                    texts.emplace_back(column.id, std::move(*page));
            }
            if (!batch.fault && (column.role == Role::Field || column.role == Role::Carried)) {
                if (!RecodeInPlace(fields[c], plan.encoding, run.outEncoding, "the field", fault))
                    batch.fault = AtPosition(plan.source, span.line, c + 1, fault);
                else
                    cells[first + c].swap(fields[c]);
            }
        }
        if (batch.fault)
            break;
        texts.insert(texts.end(), plan.given.begin(), plan.given.end());
        for (const auto& [c, name] : plan.percentColumns) {
            if (batch.percentNote)
                break;
            if (std::optional<std::string> note =
                    PercentTargetNote(run.command, plan.columns[c].id, name, cells[first + c]))
                batch.percentNote = AtPosition(plan.source, span.line, c + 1, *note);
        }
        computed.push_back(count++);
    }

    std::vector<RowResult>& results = buffers.results;
    if (results.size() < count)
        results.resize(count);
    worker.runner.RunRows(run.command.page, run.command,
                          std::span<const FieldTexts>(rows.data(), count),
                          std::span<RowResult>(results.data(), count));
    std::vector<std::string_view> line(plan.columns.size());
    std::string faultName;
    for (std::size_t i = 0; i < computed.size(); ++i) {
        for (std::size_t c = 0; c < width; ++c)
            line[c] = cells[i * width + c];
        if (computed[i] == Blank) {
            for (std::size_t c = width; c < line.size(); ++c)
                line[c] = {};
            writer.Row(line, batch.output);
            continue;
        }
        RowResult& r = results[computed[i]];
        if (!batch.abandonNote)
            if (std::optional<std::string> note = AbandonNote(run.command, r))
                batch.abandonNote = AtPosition(plan.source, batch.records[i].line, 0, *note);
        // A refused row leaves every written field empty, also where the
        // input had a text in that column: nothing there is a result.
        for (std::size_t w = 0; w < plan.writeColumns.size(); ++w) {
            std::string_view& cell = line[plan.writeColumns[w]];
            if (r.refused) {
                cell = {};
            } else {
                r.values[w] = FromPage(std::move(r.values[w]), run.outEncoding);
                cell = r.values[w];
            }
        }
        if (r.refused) {
            batch.anyRefused = true;
            r.message = FromPage(std::move(r.message), run.outEncoding);
            r.caption = FromPage(std::move(r.caption), run.outEncoding);
            faultName = run.NameOf(r.faultId, plan.names, run.outEncoding);
            line[plan.messageColumn] = r.message;
            line[plan.captionColumn] = r.caption;
            line[plan.faultColumn] = faultName;
        } else {
            line[plan.messageColumn] = {};
            line[plan.captionColumn] = {};
            line[plan.faultColumn] = {};
        }
        writer.Row(line, batch.output);
    }
    batch.rows = computed.size();
}

// What the writer found: the first thing that ends the run early.
struct WriterOutcome {
    std::uint64_t rows = 0;
    bool anyRefused = false;
    std::optional<std::string> fault;
    std::string writeFailure;
    bool toldPercent = false;
    bool toldAbandon = false;
};

// Writes a computed batch, tells its notes and its fault, and moves the
// progress line; false when the run ends there.
bool WriteBatch(const Run& run, Progress& progress, const ByteSource& in, const Batch& batch,
                WriterOutcome& written)
{
    auto note = [&](const std::optional<std::string>& text, bool& told) {
        if (!text || told || run.line.quiet)
            return;
        told = true;
        progress.Erase();
        run.Err(FromUtf8(FailureText(*text, false), run.errEncoding));
    };
    bool goOn = true;
    if (run.outIsTerminal)
        progress.Erase();
    if (!batch.output.empty() && !run.out.Write(batch.output)) {
        written.writeFailure = run.OutFailure();
        goOn = false;
    }
    written.rows += batch.rows;
    written.anyRefused = written.anyRefused || batch.anyRefused;
    note(batch.percentNote, written.toldPercent);
    note(batch.abandonNote, written.toldAbandon);
    if (batch.fault) {
        // Told at once, while the reader may still wait for input.
        progress.Erase();
        run.Err(FromUtf8(FailureText(*batch.fault, false), run.errEncoding));
        written.fault = batch.fault;
        goOn = false;
    }
    const std::uint64_t inputSize = in.Size();
    double fraction = inputSize > 0 ? std::min(1.0, static_cast<double>(batch.bytesThrough) /
                                                        static_cast<double>(inputSize))
                                    : -1;
    progress.Update(written.rows, fraction);
    return goOn;
}

// Excel's first line "sep=;" that names the separator: the separator, or
// nothing when `record` is no such line.
std::optional<char> SeparatorLine(std::string_view record, const std::string& source,
                                  std::size_t line)
{
    if (record.ends_with('\r'))
        record.remove_suffix(1);
    if (record.size() != 5 || !SameLetters(record.substr(0, 4), "sep="))
        return std::nullopt;
    const char separator = CsvSeparatorNamed(record.substr(4));
    if (separator == 0)
        throw InputError{AtPosition(source, line, 0,
                                    Quoted(record) +
                                        " names no separator kestrova-calc reads (comma, "
                                        "semicolon or tab)")};
    return separator;
}

} // namespace

int RunCsv(const Run& run)
{
    std::unique_ptr<ByteSource> file;
    ByteSource* in = &run.io.in;
    const bool fromFile = !run.line.csvFile.empty();
    const std::string source = fromFile ? run.line.csvFile : "stdin";
    if (fromFile) {
        std::string why;
        file = run.io.openInput(run.line.csvFile, why);
        if (!file)
            throw InputError{"cannot read " + run.line.csvFile + ": " + why};
        in = file.get();
    }
    auto readFailure = [&](const CsvSplitter& splitter) {
        const CsvError& e = splitter.Error();
        return splitter.SourceFailed() ? "cannot read " + source + ": " + e.message
                                       : AtPosition(source, e.line, e.column, e.message);
    };

    MarkedSource marked(*in);
    CsvSplitter splitter(marked);
    std::string header;
    std::size_t headerLine = 0;
    auto nextRecord = [&] {
        header.clear();
        CsvSplitter::Step step = splitter.Next(header, headerLine);
        if (step == CsvSplitter::Step::Failed)
            throw InputError{readFailure(splitter)};
        if (step == CsvSplitter::Step::End)
            throw InputError{source + ": no header line"};
    };
    nextRecord();
    // The separator: as the command line says, or the file's first line,
    // or a tab for UTF-16, which Excel writes tab-separated.
    const std::optional<char> named = SeparatorLine(header, source, headerLine);
    if (named)
        nextRecord();
    CsvPlan frame;
    frame.source = source;
    frame.encoding = marked.Utf16() ? Encoding::Utf8 : run.line.encoding;
    frame.separator = run.line.separator != 0 ? run.line.separator
                      : named                 ? *named
                      : marked.Utf16()        ? CsvTab
                                              : CsvComma;
    std::vector<std::string> names;
    CsvError error;
    if (!ParseCsvRecord(header, headerLine, 0, names, error, frame.separator))
        throw InputError{AtPosition(source, error.line, error.column, error.message)};
    const std::unique_ptr<RowWriter> writer = run.Writer(frame.separator, named.has_value());
    std::vector<std::string> outNames;
    const CsvPlan plan = PlanColumns(run, names, headerLine, std::move(frame), outNames);
    std::string outHeader;
    writer->Header(Cells(outNames), outHeader);
    run.Out(outHeader);

    Progress progress(run.io.err, run.io.errIsTerminal && !run.line.quiet,
                      run.io.progressDelaySeconds);
    WriterOutcome written;
    std::optional<std::string> readFault;
    RowCost cost;
    auto fill = [&](Batch& batch) {
        bool more = true;
        std::size_t recordLine = 0;
        const std::size_t rows = cost.BatchRowsNow();
        while (batch.records.size() < rows && batch.text.size() < BatchBytes) {
            // Waits for more input only with nothing to hand on yet.
            const std::size_t offset = batch.text.size();
            const CsvSplitter::Step step =
                splitter.Next(batch.text, recordLine, batch.records.empty());
            if (step != CsvSplitter::Step::Record) {
                more = step == CsvSplitter::Step::Waiting;
                if (step == CsvSplitter::Step::Failed)
                    readFault = readFailure(splitter);
                break;
            }
            batch.records.push_back({offset, batch.text.size() - offset, recordLine});
        }
        batch.bytesThrough = splitter.BytesRead();
        return more;
    };
    auto compute = [&](CsvWorker& worker, Batch& batch) {
        const double start = MonotonicSeconds();
        ComputeBatch(run, plan, *writer, batch, worker);
        cost.Measured(batch.rows, MonotonicSeconds() - start);
    };
    auto write = [&](Batch& batch) { return WriteBatch(run, progress, marked, batch, written); };
    // A batch for each worker and as many again waiting to be written
    // or computed, up to MaxRowsInFlight rows: the memory of a run stays
    // bounded.
    RunOrdered<CsvWorker, Batch>(run.workers,
                                 {2 * run.workers + 2, {MaxRowsInFlight, MaxBytesInFlight}}, fill,
                                 compute, write);
    progress.Erase();
    if (!written.writeFailure.empty())
        throw InputError{written.writeFailure};
    if (written.fault)
        return CalcFailed;
    if (readFault)
        throw InputError{*readFault};
    return written.anyRefused ? CalcRefused : CalcComputed;
}
