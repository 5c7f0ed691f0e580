#include "calc/calc_cli.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "calc/calc_commands.h"
#include "calc/chart.h"
#include "calc/cp932.h"
#include "calc/csv.h"
#include "calc/page_runner.h"
#include "calc/progress.h"
#include "calc/value_list.h"
#include "calc/worker_pool.h"
#include "numtext/numtext.h"

namespace {

constexpr const char* Program = "kestrova-calc";

// Rows read, computed and written at a time: memory stays bounded however
// long the input is, and the workers share out each batch.
constexpr std::size_t BatchRows = 4096;
// The most cells a table may have.
constexpr std::size_t MaxTableCells = 1000000;
// A batch is shared out in this many parts, so that the workers end it
// close together.
constexpr std::size_t SharesPerBatch = 64;

enum class Encoding { Utf8, Cp932 };

struct Options {
    Encoding encoding = Encoding::Utf8;
    unsigned jobs = 0; // 0: every core
    bool quiet = false;
    bool csv = false;
    std::string csvFile; // empty or "-": standard input
    std::string show;
    std::string svg;
    std::vector<std::string> assignments; // NAME=TEXT or NAME=LIST, as given
};

// A usage error or a malformed input: its message, already placed.
struct Failure {
    std::string message;
    bool usage = true; // a malformed input is no reason to show the usage
};

// ---- Texts between the user's encoding and the page's ------------------------

// The bytes the user gave in `encoding`, as the page holds them (Shift-JIS);
// nothing when they do not convert, with the byte offset of the fault.
std::optional<std::string> ToPage(const std::string& text, Encoding encoding, std::size_t& fault)
{
    Conversion c = encoding == Encoding::Utf8 ? Cp932FromUtf8(text) : Utf8FromCp932(text);
    if (!c.Ok()) {
        fault = c.faultOffset;
        return std::nullopt;
    }
    return encoding == Encoding::Utf8 ? c.text : text;
}

// A page text (Shift-JIS) in `encoding`. Texts from the commands always
// convert.
std::string FromPage(const std::string& text, Encoding encoding)
{
    return encoding == Encoding::Cp932 ? text : Utf8FromCp932(text).text;
}

// A text the user gave in `from`, written out in `to`.
std::string Recoded(const std::string& text, Encoding from, Encoding to)
{
    if (from == to)
        return text;
    return from == Encoding::Utf8 ? Cp932FromUtf8(text).text : Utf8FromCp932(text).text;
}

// The program's own messages are ASCII or UTF-8 texts; Japanese ones come
// from the commands in Shift-JIS.
struct Streams {
    CalcIo& io;
    Encoding outEncoding; // a terminal always gets UTF-8
    Encoding errEncoding;
};

// ---- Running rows on every worker -------------------------------------------

// The workers of a run: as many as --jobs asks, but no more than the
// machine has cores; none for a single job, which runs on the caller's
// pages.
std::optional<WorkerPool> WorkersFor(unsigned jobs, unsigned cores)
{
    unsigned workers = std::min(jobs, cores);
    if (workers <= 1)
        return std::nullopt;
    return std::optional<WorkerPool>(std::in_place, workers);
}

// RunAll: results[i] = the command run on rows[i], shared out over the
// workers, each on pages of its own, or on `local` without workers.
void RunAll(const CalcCommand& command, const std::vector<FieldTexts>& rows,
            std::vector<RowResult>& results, std::optional<WorkerPool>& workers, PageRunner& local)
{
    results.resize(rows.size());
    if (!workers) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            results[i] = local.Run(command, rows[i]);
        return;
    }
    const std::size_t share = std::max<std::size_t>(1, rows.size() / SharesPerBatch);
    for (std::size_t from = 0; from < rows.size(); from += share) {
        std::size_t to = std::min(rows.size(), from + share);
        workers->Submit([&command, &rows, &results, from, to](PageRunner& runner) {
            for (std::size_t i = from; i < to; ++i)
                results[i] = runner.Run(command, rows[i]);
        });
    }
    workers->Wait();
}

// ---- Arguments ----------------------------------------------------------------

std::optional<unsigned> ParseJobs(const std::string& text)
{
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 1024)
        return std::nullopt;
    return value;
}

// The options and assignments after COMMAND, in any order.
Options ParseOptions(const std::vector<std::string>& args, std::size_t first, bool table)
{
    Options o;
    auto value = [&](std::size_t& i, const std::string& name) -> std::string {
        if (i + 1 >= args.size())
            throw Failure{"option " + name + " needs a value"};
        return args[++i];
    };
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string name = a.substr(0, a.find('='));
        bool inline_ = a.rfind("--", 0) == 0 && a.find('=') != std::string::npos;
        std::string given = inline_ ? a.substr(a.find('=') + 1) : std::string();
        auto take = [&] { return inline_ ? given : value(i, name); };
        if (a.rfind("--", 0) != 0) {
            if (a.find('=') == std::string::npos || a.front() == '=')
                throw Failure{"expected NAME=" + std::string(table ? "LIST" : "TEXT") +
                              " or an option, got '" + a + "'"};
            o.assignments.push_back(a);
        } else if (name == "--encoding") {
            std::string e = take();
            if (SameName(e, "utf-8") || SameName(e, "utf8"))
                o.encoding = Encoding::Utf8;
            else if (SameName(e, "cp932") || SameName(e, "shift_jis") || SameName(e, "sjis"))
                o.encoding = Encoding::Cp932;
            else
                throw Failure{"unknown encoding '" + e + "' (utf-8 or cp932)"};
        } else if (name == "--jobs") {
            std::string j = take();
            std::optional<unsigned> n = ParseJobs(j);
            if (!n)
                throw Failure{"--jobs needs a whole number from 1 to 1024, got '" + j + "'"};
            o.jobs = *n;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (name == "--csv" && !table) {
            o.csv = true;
            if (inline_)
                o.csvFile = given;
            else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 &&
                     args[i + 1].find('=') == std::string::npos)
                o.csvFile = args[++i];
        } else if (name == "--show" && table) {
            o.show = take();
        } else if (name == "--svg" && table) {
            o.svg = take();
        } else {
            throw Failure{"unknown option '" + a + "'"};
        }
    }
    return o;
}

const CalcCommand& CommandNamed(const std::string& name)
{
    const CalcCommand* command = FindCommand(name);
    if (command == nullptr)
        throw Failure{"unknown command '" + name + "' (see --help)"};
    return *command;
}

struct NamedField {
    const PageField* field;
    std::string spelled; // as the user wrote it
    NameStyle style;
};

NamedField FieldNamed(const CalcCommand& command, const std::string& name)
{
    NameStyle style = NameStyle::Control;
    const PageField* field = FindField(command.page, name, style);
    if (field == nullptr)
        throw Failure{"'" + name + "' names no field of " + command.name + " (see --help)"};
    return {field, name, style};
}

// The written field that --show names, by its place among the writes.
std::size_t ShownWrite(const CalcCommand& command, const std::string& show)
{
    if (show.empty())
        return 0;
    NamedField named = FieldNamed(command, show);
    for (std::size_t i = 0; i < command.writes.size(); ++i)
        if (command.writes[i] == named.field->id)
            return i;
    throw Failure{"--show " + show + ": " + command.name + " does not write that field"};
}

// The Shift-JIS page text of an argument.
std::string ArgumentText(const std::string& text, const std::string& name)
{
    std::size_t fault = 0;
    std::optional<std::string> page = ToPage(text, Encoding::Utf8, fault);
    if (!page)
        throw Failure{"the text of " + name + " has no Shift-JIS form (byte " +
                      std::to_string(fault + 1) + ")"};
    return *page;
}

void Refusal(Streams& s, const CalcCommand& command, const RowResult& r, NameStyle style)
{
    s.io.err << "message=" << FromPage(r.message, s.errEncoding) << "\n"
             << "caption=" << FromPage(r.caption, s.errEncoding) << "\n"
             << "fault=" << FieldName(command.page, FieldOf(command.page, r.faultId), style)
             << "\n";
}

// ---- One calculation ------------------------------------------------------------

int RunOne(Streams& s, const CalcCommand& command, const Options& o)
{
    FieldTexts texts;
    std::optional<NameStyle> style;
    for (const std::string& a : o.assignments) {
        std::size_t eq = a.find('=');
        NamedField named = FieldNamed(command, a.substr(0, eq));
        if (!style)
            style = named.style;
        for (const auto& [id, text] : texts)
            if (id == named.field->id)
                throw Failure{"the field of " + named.spelled + " is given twice"};
        texts.emplace_back(named.field->id, ArgumentText(a.substr(eq + 1), named.spelled));
    }
    NameStyle names = style.value_or(NameStyle::Control);
    PageRunner runner;
    RowResult r = runner.Run(command, texts);
    if (r.refused) {
        Refusal(s, command, r, names);
        return CalcRefused;
    }
    for (std::size_t i = 0; i < command.writes.size(); ++i)
        s.io.out << FieldName(command.page, FieldOf(command.page, command.writes[i]), names) << "="
                 << r.values[i] << "\n";
    return CalcComputed;
}

// ---- A CSV of calculations ------------------------------------------------------

enum class Role { Field, Message, Caption, Fault };

struct Column {
    Role role;
    int id = 0; // Role::Field
};

int RunCsv(Streams& s, const CalcCommand& command, const Options& o, unsigned jobs)
{
    std::unique_ptr<std::istream> file;
    std::istream* in = &s.io.in;
    std::string source = o.csvFile.empty() || o.csvFile == "-" ? "stdin" : o.csvFile;
    if (source != "stdin") {
        file = s.io.openInput(o.csvFile);
        if (!file)
            throw Failure{"cannot read " + o.csvFile, false};
        in = file.get();
    }
    // The size of a file, for the progress line.
    std::streamoff size = -1;
    if (file) {
        file->seekg(0, std::ios::end);
        size = file->tellg();
        file->seekg(0, std::ios::beg);
    }

    CsvReader reader(*in);
    CsvRecord header;
    if (!reader.ReadRecord(header)) {
        if (reader.Failed())
            throw Failure{CsvErrorText(reader.Error(), source), false};
        throw Failure{source + ": no header line", false};
    }

    // What each input column is; the style of the names is that of the
    // first field column.
    std::vector<Column> columns;
    std::optional<NameStyle> style;
    for (std::size_t c = 0; c < header.fields.size(); ++c) {
        std::string name = Recoded(header.fields[c], o.encoding, Encoding::Utf8);
        std::string place =
            source + ":" + std::to_string(header.line) + ":" + std::to_string(c + 1);
        NameStyle named = NameStyle::Control;
        const PageField* field = FindField(command.page, name, named);
        Column column{Role::Field, 0};
        if (field != nullptr) {
            column.id = field->id;
            if (!style)
                style = named;
        } else if (SameName(name, "message")) {
            column.role = Role::Message;
        } else if (SameName(name, "caption")) {
            column.role = Role::Caption;
        } else if (SameName(name, "fault")) {
            column.role = Role::Fault;
        } else {
            throw Failure{place + ": the column '" + name + "' names no field of " + command.name +
                              " (see --help)",
                          false};
        }
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (columns[k].role == column.role && columns[k].id == column.id)
                throw Failure{place + ": the column '" + name + "' stands for the same as column " +
                                  std::to_string(k + 1),
                              false};
        columns.push_back(column);
    }
    NameStyle names = style.value_or(NameStyle::Control);

    // The output columns: the input ones, then each written field and the
    // three refusal columns that the input does not have already.
    std::vector<std::string> outHeader;
    for (const std::string& name : header.fields)
        outHeader.push_back(Recoded(name, o.encoding, s.outEncoding));
    auto columnOf = [&](Role role, int id) {
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (columns[k].role == role && columns[k].id == id)
                return k;
        columns.push_back({role, id});
        outHeader.push_back(role == Role::Field
                                ? FieldName(command.page, FieldOf(command.page, id), names)
                            : role == Role::Message ? "message"
                            : role == Role::Caption ? "caption"
                                                    : "fault");
        return columns.size() - 1;
    };
    const std::size_t inputColumns = header.fields.size();
    std::vector<std::size_t> writeColumns;
    for (int id : command.writes)
        writeColumns.push_back(columnOf(Role::Field, id));
    const std::size_t messageColumn = columnOf(Role::Message, 0);
    const std::size_t captionColumn = columnOf(Role::Caption, 0);
    const std::size_t faultColumn = columnOf(Role::Fault, 0);
    s.io.out << CsvLine(outHeader);

    Progress progress(s.io.err, s.io.errIsTerminal && !o.quiet, s.io.progressDelaySeconds);
    PageRunner local;
    std::optional<WorkerPool> workers = WorkersFor(jobs, std::max(1u, s.io.cores));
    std::vector<CsvRecord> records(BatchRows);
    std::vector<FieldTexts> rows;
    std::vector<RowResult> results;
    std::string text;
    std::uint64_t done = 0;
    bool anyRefused = false;
    std::optional<Failure> fatal;
    while (!fatal) {
        rows.clear();
        std::size_t count = 0;
        while (count < BatchRows && reader.ReadRecord(records[count])) {
            const CsvRecord& record = records[count];
            FieldTexts texts;
            for (std::size_t c = 0; c < inputColumns && !fatal; ++c) {
                if (columns[c].role != Role::Field)
                    continue;
                std::size_t fault = 0;
                std::optional<std::string> page = ToPage(record.fields[c], o.encoding, fault);
                if (!page) {
                    fatal = Failure{
                        source + ":" + std::to_string(record.line) + ":" + std::to_string(c + 1) +
                            ": the text has no " +
                            (o.encoding == Encoding::Utf8 ? "Shift-JIS form" : "valid Shift-JIS") +
                            " (byte " + std::to_string(fault + 1) + " of the field)",
                        false};
                    break;
                }
                texts.emplace_back(columns[c].id, std::move(*page));
            }
            if (fatal)
                break;
            rows.push_back(std::move(texts));
            ++count;
        }
        if (!fatal && reader.Failed())
            fatal = Failure{CsvErrorText(reader.Error(), source), false};
        if (count == 0)
            break;

        RunAll(command, rows, results, workers, local);
        text.clear();
        std::vector<std::string> cells;
        for (std::size_t i = 0; i < count; ++i) {
            const RowResult& r = results[i];
            cells.assign(columns.size(), std::string());
            for (std::size_t c = 0; c < inputColumns; ++c)
                cells[c] = Recoded(records[i].fields[c], o.encoding, s.outEncoding);
            if (r.refused) {
                anyRefused = true;
                // No result: a written field that was not given stays empty,
                // one that was keeps its text, as the page does.
                for (std::size_t w : writeColumns)
                    if (w >= inputColumns)
                        cells[w].clear();
                cells[messageColumn] = FromPage(r.message, s.outEncoding);
                cells[captionColumn] = FromPage(r.caption, s.outEncoding);
                cells[faultColumn] =
                    FieldName(command.page, FieldOf(command.page, r.faultId), names);
            } else {
                for (std::size_t w = 0; w < writeColumns.size(); ++w)
                    cells[writeColumns[w]] = r.values[w];
                cells[messageColumn].clear();
                cells[captionColumn].clear();
                cells[faultColumn].clear();
            }
            text += CsvLine(cells);
        }
        s.io.out << text;
        done += count;
        double fraction = -1;
        if (size > 0) {
            std::streamoff at = in->tellg();
            if (at >= 0)
                fraction = static_cast<double>(at) / static_cast<double>(size);
        }
        progress.Update(done, fraction);
        if (count < BatchRows)
            break;
    }
    progress.Finish();
    s.io.out.flush();
    if (fatal)
        throw *fatal;
    return anyRefused ? CalcRefused : CalcComputed;
}

// ---- A table ------------------------------------------------------------------

struct Axis {
    NamedField named;
    std::vector<std::string> typed; // the values as the user wrote them (UTF-8)
    std::vector<std::string> page;  // the same as page texts
};

Axis AxisOf(const CalcCommand& command, const std::string& assignment)
{
    std::size_t eq = assignment.find('=');
    Axis axis{FieldNamed(command, assignment.substr(0, eq)), {}, {}};
    ValueList list = ParseValueList(assignment.substr(eq + 1));
    if (!list.Ok())
        throw Failure{axis.named.spelled + "=" + assignment.substr(eq + 1) + ": " + list.error};
    axis.typed = list.values;
    for (const std::string& v : axis.typed)
        axis.page.push_back(ArgumentText(v, axis.named.spelled));
    return axis;
}

// The width of a UTF-8 text on a terminal: a column per character, two for
// the wide characters of East Asian scripts.
std::size_t Width(const std::string& text)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        width += c >= 0xE1 ? 2 : 1;
    }
    return width;
}

// A number read from a table text as the page reads it; nothing for an
// empty text.
std::optional<double> ValueOf(const std::string& pageText)
{
    if (pageText.empty())
        return std::nullopt;
    return ParseNumber(pageText);
}

int RunTable(Streams& s, const std::vector<std::string>& args, unsigned defaultJobs)
{
    if (args.size() < 2)
        throw Failure{"table needs a COMMAND, ROW=LIST and COL=LIST"};
    const CalcCommand& command = CommandNamed(args[1]);
    Options o = ParseOptions(args, 2, true);
    s.outEncoding = s.io.outIsTerminal ? Encoding::Utf8 : o.encoding;
    s.errEncoding = s.io.errIsTerminal ? Encoding::Utf8 : o.encoding;
    unsigned jobs = o.jobs != 0 ? o.jobs : defaultJobs;
    if (o.assignments.size() < 2)
        throw Failure{"table needs ROW=LIST and COL=LIST after the command"};
    Axis rows = AxisOf(command, o.assignments[0]);
    Axis cols = AxisOf(command, o.assignments[1]);
    if (rows.named.field == cols.named.field)
        throw Failure{"the rows and the columns name the same field"};
    if (rows.typed.size() * cols.typed.size() > MaxTableCells)
        throw Failure{"the table would have more than " + std::to_string(MaxTableCells) + " cells"};
    std::size_t shown = ShownWrite(command, o.show);
    NameStyle names = rows.named.style;

    FieldTexts fixed;
    for (std::size_t i = 2; i < o.assignments.size(); ++i) {
        const std::string& a = o.assignments[i];
        std::size_t eq = a.find('=');
        NamedField named = FieldNamed(command, a.substr(0, eq));
        if (named.field == rows.named.field || named.field == cols.named.field)
            throw Failure{"the field of " + named.spelled + " is the table's rows or columns"};
        fixed.emplace_back(named.field->id, ArgumentText(a.substr(eq + 1), named.spelled));
    }

    Progress progress(s.io.err, s.io.errIsTerminal && !o.quiet, s.io.progressDelaySeconds);
    PageRunner local;
    std::optional<WorkerPool> workers = WorkersFor(jobs, std::max(1u, s.io.cores));
    std::vector<std::vector<std::string>> cells(rows.typed.size());
    std::vector<std::string> refusals;
    std::vector<FieldTexts> batch;
    std::vector<RowResult> results;
    const std::size_t total = rows.typed.size() * cols.typed.size();
    for (std::size_t first = 0; first < total; first += BatchRows) {
        std::size_t last = std::min(total, first + BatchRows);
        batch.clear();
        for (std::size_t k = first; k < last; ++k) {
            FieldTexts texts = fixed;
            texts.emplace_back(rows.named.field->id, rows.page[k / cols.typed.size()]);
            texts.emplace_back(cols.named.field->id, cols.page[k % cols.typed.size()]);
            batch.push_back(std::move(texts));
        }
        RunAll(command, batch, results, workers, local);
        for (std::size_t k = first; k < last; ++k) {
            const RowResult& r = results[k - first];
            std::size_t row = k / cols.typed.size(), col = k % cols.typed.size();
            cells[row].push_back(r.refused ? std::string() : r.values[shown]);
            if (r.refused)
                refusals.push_back(
                    rows.named.spelled + "=" + rows.typed[row] + ", " + cols.named.spelled + "=" +
                    cols.typed[col] + ": " + FromPage(r.message, s.errEncoding) + " (" +
                    FromPage(r.caption, s.errEncoding) + ", fault " +
                    FieldName(command.page, FieldOf(command.page, r.faultId), names) + ")");
        }
        progress.Update(last, static_cast<double>(last) / static_cast<double>(total));
    }
    progress.Finish();

    // The grid: the row name and the column values as typed, then a row
    // per row value.
    std::vector<std::vector<std::string>> grid;
    grid.push_back({Recoded(rows.named.spelled, Encoding::Utf8, s.outEncoding)});
    for (const std::string& v : cols.typed)
        grid.back().push_back(Recoded(v, Encoding::Utf8, s.outEncoding));
    for (std::size_t r = 0; r < rows.typed.size(); ++r) {
        grid.push_back({Recoded(rows.typed[r], Encoding::Utf8, s.outEncoding)});
        for (const std::string& cell : cells[r])
            grid.back().push_back(cell);
    }
    if (s.io.outIsTerminal) {
        std::vector<std::size_t> widths(grid.front().size(), 0);
        for (const auto& line : grid)
            for (std::size_t c = 0; c < line.size(); ++c)
                widths[c] = std::max(widths[c], Width(line[c]));
        for (const auto& line : grid) {
            std::string text;
            for (std::size_t c = 0; c < line.size(); ++c)
                text += (c ? "  " : "") + std::string(widths[c] - Width(line[c]), ' ') + line[c];
            s.io.out << text << "\n";
        }
    } else {
        for (const auto& line : grid)
            s.io.out << CsvLine(line);
    }
    s.io.out.flush();
    for (const std::string& refusal : refusals)
        s.io.err << refusal << "\n";

    if (!o.svg.empty()) {
        const PageField& shownField = FieldOf(command.page, command.writes[shown]);
        ChartData chart;
        chart.title = std::string(command.name) + ": " + EnglishQuantity(shownField);
        chart.xLabel = EnglishQuantity(*rows.named.field) + " [" + rows.named.spelled + "]";
        chart.yLabel =
            EnglishQuantity(shownField) + " [" + FieldName(command.page, shownField, names) + "]";
        chart.legendTitle = EnglishQuantity(*cols.named.field);
        for (const std::string& v : rows.page)
            chart.x.push_back(ParseNumber(v));
        for (std::size_t c = 0; c < cols.typed.size(); ++c) {
            ChartSeries series{cols.named.spelled + "=" + cols.typed[c], {}};
            for (std::size_t r = 0; r < rows.typed.size(); ++r)
                series.y.push_back(ValueOf(cells[r][c]));
            chart.series.push_back(std::move(series));
        }
        if (!s.io.writeFile(o.svg, LineChart(chart)))
            throw Failure{"cannot write " + o.svg, false};
    }
    return refusals.empty() ? CalcComputed : CalcRefused;
}

// ---- Help -----------------------------------------------------------------------

void Help(std::ostream& out)
{
    out << "Usage:\n"
           "  kestrova-calc COMMAND NAME=TEXT ...            one calculation\n"
           "  kestrova-calc COMMAND --csv [FILE|-]           a CSV of calculations\n"
           "  kestrova-calc table COMMAND ROW=LIST COL=LIST [NAME=TEXT ...]\n"
           "                [--show NAME] [--svg FILE]       a table, and a chart of it\n"
           "\n"
           "Runs the calculator's page commands: every text written is the one the page shows.\n"
           "Fields take the texts typed on the page (percentages in percent); fields not named\n"
           "stay empty. One calculation prints NAME=TEXT per field the command writes; a refused\n"
           "input prints message=, caption= and fault= on stderr.\n"
           "\n"
           "Options, in any order after COMMAND:\n"
           "  --encoding utf-8|cp932  files and pipes in UTF-8 (default) or Shift-JIS;\n"
           "                          a terminal always gets UTF-8, the SVG is always UTF-8\n"
           "  --jobs N                worker threads (default: every core); the output is the "
           "same\n"
           "  --quiet                 no progress line on a terminal\n"
           "  --show NAME             table: the written field the cells hold (default: the "
           "first)\n"
           "  --svg FILE              table: also a line chart, rows on x, a line per column\n"
           "LIST: comma-separated texts, or FROM..TO or FROM..TO/STEP (decimal, STEP 1 by "
           "default).\n"
           "\n"
           "Exit status: 0 computed, 1 some input refused, 2 usage error or malformed input.\n"
           "\n"
           "Commands (the name as in the code, with or without \"Command\", or the short name;\n"
           "any case), and the fields they write:\n";
    for (const CalcCommand& c : CalcCommands()) {
        std::string line = "  " + std::string(c.shortName);
        line.resize(22, ' ');
        line += c.name;
        line.resize(56, ' ');
        out << line << c.summary << "\n";
        std::string writes = "                        writes:";
        for (int id : c.writes)
            writes += std::string(" ") + FieldOf(c.page, id).control;
        out << writes << "\n";
    }
    out << "\n"
           "Field names: the control name or the short name (any case):\n";
    struct PageNames {
        const char* title;
        CalcPage page;
    };
    for (PageNames p : {PageNames{"Erlang B", CalcPage::ErlangB},
                        PageNames{"extended Erlang B", CalcPage::ExtendedErlangB},
                        PageNames{"Erlang C", CalcPage::ErlangC}}) {
        out << "  " << p.title << ":\n";
        for (const PageField& f : PageFields(p.page)) {
            std::string line = "    " + FieldName(p.page, f, NameStyle::Short);
            line.resize(24, ' ');
            line += f.control;
            line.resize(48, ' ');
            out << line << EnglishQuantity(f) << "\n";
        }
    }
    out << "Output names follow the style of the first field name written.\n"
           "\n"
           "Example, the traffic n lines carry at each grade of service:\n"
           "  kestrova-calc table TrafficCommand LinesInput=1..200 "
           "TargetBlockingInput=0.1,0.5,1,2,5\n";
}

} // namespace

int RunCalc(const std::vector<std::string>& args, CalcIo& io)
{
    Streams s{io, Encoding::Utf8, Encoding::Utf8};
    try {
        if (args.empty())
            throw Failure{"no command given"};
        if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
            Help(io.out);
            return CalcComputed;
        }
        unsigned cores = std::max(1u, io.cores);
        if (args[0] == "table")
            return RunTable(s, args, cores);
        const CalcCommand& command = CommandNamed(args[0]);
        Options o = ParseOptions(args, 1, false);
        s.outEncoding = io.outIsTerminal ? Encoding::Utf8 : o.encoding;
        s.errEncoding = io.errIsTerminal ? Encoding::Utf8 : o.encoding;
        if (o.csv) {
            if (!o.assignments.empty())
                throw Failure{"--csv takes its fields from the file, not NAME=TEXT"};
            return RunCsv(s, command, o, o.jobs != 0 ? o.jobs : cores);
        }
        return RunOne(s, command, o);
    } catch (const Failure& failure) {
        io.out.flush();
        io.err << Program << ": " << failure.message << "\n";
        if (failure.usage)
            io.err << "Try '" << Program << " --help'.\n";
        return CalcFailed;
    }
}
