// A table: one written field of the command over the values of two of the
// fields it reads, computed cell by cell on the workers; CSV on a pipe,
// aligned columns on a terminal (row_writer.h), the refused cells on
// stderr, and a chart.
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <span>

#include "calc/errors.h"
#include "calc/progress.h"
#include "calc/run.h"
#include "calc/surprises.h"
#include "engine/worker_pool.h"
#include "chart/chart.h"
#include "engset/engset_commands.h"
#include "erlanga/erlanga_commands.h"
#include "erlangb/erlangb_commands.h"
#include "erlangc/erlangc_commands.h"
#include "exterlangb/exterlangb_commands.h"
#include "numtext/exact_text.h"
#include "numtext/numtext.h"
#include "text/csv.h"
#include "text/display.h"
#include "text/value_list.h"

namespace {

// The most cells a table may have.
constexpr std::size_t MaxTableCells = 1000000;
// Cells go to the workers in parts of this many, and the progress line
// moves after each group of this many.
constexpr std::size_t CellsPerTask = 256;
constexpr std::size_t CellsPerStep = 16384;

struct Axis {
    const GivenField* given;
    std::vector<std::string> typed; // the values as the user wrote them (UTF-8)
    std::vector<std::string> page;  // the same as page texts
};

Axis AxisOf(const Run& run, const GivenField& given, const char* which)
{
    bool read = std::find(run.command.reads.begin(), run.command.reads.end(), given.field->id) !=
                run.command.reads.end();
    if (!read)
        Fail(UsageError{std::string("the table's ") + which + ": " + Quoted(given.spelled) +
                        " is not a field that " + run.command.name + " reads"});
    ValueList list = ParseValueList(given.text);
    if (!list.Ok())
        Fail(UsageError{Quoted(given.spelled + "=" + given.text) + ": " + list.error});
    Axis axis{&given, list.values, {}};
    std::vector<GivenField> values;
    for (const std::string& v : axis.typed)
        values.push_back({given.field, given.spelled, given.style, v});
    for (auto& [id, text] : PageTexts(values))
        axis.page.push_back(std::move(text));
    return axis;
}

// The written field that --show names, by its place among the writes.
std::size_t ShownWrite(const Run& run)
{
    if (run.line.show.empty())
        return 0;
    NameStyle style = NameStyle::Control;
    const PageField* field = FindField(run.command.page, run.line.show, style);
    if (field == nullptr)
        Fail(UsageError{"--show " + Quoted(run.line.show) + " names no field of " +
                        run.command.name + " (see --help)"});
    for (std::size_t i = 0; i < run.command.writes.size(); ++i)
        if (run.command.writes[i] == field->id)
            return i;
    Fail(UsageError{"--show " + Quoted(run.line.show) + ": " + run.command.name +
                    " does not write that field"});
}

// The value a result text shows, read strictly: "inf" is infinity, where
// the page's reader would read 0, and a text that is no number is NaN;
// nothing for an empty text.
std::optional<double> ShownValue(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    return StrictNumber(text, true).value_or(std::numeric_limits<double>::quiet_NaN());
}

// Fields that count whole things: a chart ticks their axes at whole numbers.
bool CountsWholeThings(const CommandPage& page, const PageField& field)
{
    struct Count {
        const CommandPage* page;
        int id;
    };
    constexpr Count Counts[] = {
        {&erlangb::PageCommands, erlangb::LinesInput},
        {&exterlangb::PageCommands, erlangb::LinesInput},
        {&erlangc::PageCommands, erlangc::LinesInput},
        {&erlangc::PageCommands, erlangc::LinesOutput},
        {&erlanga::PageCommands, erlanga::CallsInput},
        {&erlanga::PageCommands, erlanga::AgentsInput},
        {&erlanga::PageCommands, erlanga::ScheduledOutput},
        {&engset::PageCommands, engset::SourcesInput},
        {&engset::PageCommands, engset::LinesInput},
    };
    return std::any_of(std::begin(Counts), std::end(Counts),
                       [&](const Count& c) { return c.page == &page && c.id == field.id; });
}

// A value as a chart shows it, with the field's unit: "0.1 %", "180 秒";
// infinite patience as what it means.
std::string ChartValue(const CommandPage& page, const PageField& field, const std::string& typed)
{
    if (&page == &erlanga::PageCommands && field.id == erlanga::PatienceInput &&
        StrictNumber(typed, true) == std::numeric_limits<double>::infinity())
        return "∞（放棄なし）";
    return *field.unit != '\0' ? typed + " " + JapaneseUnit(field) : typed;
}

// What the table holds fixed, for under the chart's title: "平均処理時間 180 s、
// 集計時間 1800 s".
std::string FixedInputs(const Run& run, std::span<const GivenField> fixed)
{
    std::string text;
    for (const GivenField& g : fixed)
        text += (text.empty() ? "" : "、") + JapaneseName(*g.field) + " " +
                ChartValue(run.command.page, *g.field, g.text);
    return text;
}

// What the table keeps of a cell: the shown field's page text, or for a
// refused cell its line for standard error.
struct TableCell {
    bool refused = false;
    std::string text;
};

ChartData ChartOf(const Run& run, const Axis& rows, const Axis& cols, const PageField& shown,
                  std::span<const GivenField> fixed, const std::vector<TableCell>& cells)
{
    const CommandPage& page = run.command.page;
    ChartData chart;
    chart.title = PageTitle(page) + "：" + JapaneseQuantity(shown);
    chart.subtitle = FixedInputs(run, fixed);
    chart.xLabel = JapaneseQuantity(*rows.given->field);
    chart.yLabel = JapaneseQuantity(shown);
    chart.legendTitle = JapaneseName(*cols.given->field);
    chart.logY = run.line.logY;
    chart.wholeX = CountsWholeThings(page, *rows.given->field);
    chart.wholeY = CountsWholeThings(page, shown);
    for (const std::string& v : rows.page)
        chart.x.push_back(ParseNumber(v));
    for (std::size_t c = 0; c < cols.typed.size(); ++c) {
        ChartSeries series{ChartValue(page, *cols.given->field, cols.typed[c]), {}};
        for (std::size_t r = 0; r < rows.typed.size(); ++r) {
            const TableCell& cell = cells[r * cols.typed.size() + c];
            series.y.push_back(cell.refused ? std::nullopt : ShownValue(cell.text));
        }
        chart.series.push_back(std::move(series));
    }
    return chart;
}

} // namespace

int RunTable(const Run& run)
{
    std::vector<GivenField> given = GivenFields(run.command, run.line.assignments);
    if (given.size() < 2)
        Fail(UsageError{"table needs ROW=LIST and COL=LIST after the command"});
    const Axis rows = AxisOf(run, given[0], "rows");
    const Axis cols = AxisOf(run, given[1], "columns");
    if (rows.typed.size() * cols.typed.size() > MaxTableCells)
        Fail(UsageError{"the table would have more than " + std::to_string(MaxTableCells) +
                        " cells"});
    const std::size_t shown = ShownWrite(run);
    const NameStyle names = given[0].style;
    const std::span<const GivenField> fixedGiven(given.begin() + 2, given.end());
    const FieldTexts fixed =
        PageTexts(std::vector<GivenField>(fixedGiven.begin(), fixedGiven.end()));

    // A percent target below 1, in a list or held fixed, is told of once a field.
    auto tellPercentTarget = [&](const GivenField& g, std::span<const std::string> values) {
        for (const std::string& v : values)
            if (std::optional<std::string> note =
                    PercentTargetNote(run.command, g.field->id, g.spelled, v)) {
                run.Err(FromUtf8(FailureText(*note, false), run.errEncoding));
                return;
            }
    };
    if (!run.line.quiet) {
        tellPercentTarget(*rows.given, rows.typed);
        tellPercentTarget(*cols.given, cols.typed);
        for (const GivenField& g : fixedGiven)
            tellPercentTarget(g, std::span(&g.text, 1));
    }

    // A refused cell's line: where, the message, the caption and the field
    // at fault in the style of the row field's name.
    auto refusal = [&](std::size_t cell, const RowResult& result) {
        const std::size_t r = cell / cols.typed.size(), c = cell % cols.typed.size();
        return FromUtf8(given[0].spelled + "=" + rows.typed[r] + ", " + given[1].spelled + "=" +
                            cols.typed[c] + ": ",
                        run.errEncoding) +
               FromPage(result.message, run.errEncoding) + " (" +
               FromPage(result.caption, run.errEncoding) + ", fault " +
               run.NameOf(result.faultId, names, run.errEncoding) + ")\n";
    };
    const std::size_t total = rows.typed.size() * cols.typed.size();
    std::vector<TableCell> cells(total);
    {
        Progress progress(run.io.err, run.io.errIsTerminal && !run.line.quiet,
                          run.io.progressDelaySeconds);
        WorkerPool<PageRunner> workers(run.workers);
        for (std::size_t step = 0; step < total; step += CellsPerStep) {
            const std::size_t stepEnd = std::min(total, step + CellsPerStep);
            for (std::size_t first = step; first < stepEnd; first += CellsPerTask) {
                const std::size_t last = std::min(stepEnd, first + CellsPerTask);
                workers.Submit([&, first, last](PageRunner& runner) {
                    std::vector<FieldTexts> texts;
                    for (std::size_t k = first; k < last; ++k) {
                        FieldTexts& row = texts.emplace_back(fixed);
                        row.emplace_back(rows.given->field->id, rows.page[k / cols.page.size()]);
                        row.emplace_back(cols.given->field->id, cols.page[k % cols.page.size()]);
                    }
                    std::vector<RowResult> results(last - first);
                    runner.RunRows(run.command.page, run.command, texts, results);
                    for (std::size_t k = first; k < last; ++k) {
                        RowResult& result = results[k - first];
                        cells[k] = result.refused
                                       ? TableCell{true, refusal(k, result)}
                                       : TableCell{false, std::move(result.values[shown])};
                    }
                });
            }
            workers.Wait();
            progress.Update(stepEnd, static_cast<double>(stepEnd) / static_cast<double>(total));
        }
    }

    // The row name and the column values as typed, then a line per row
    // value.
    auto line = [&](std::size_t i) {
        std::vector<std::string> fields;
        if (i == 0) {
            fields.push_back(FromUtf8(given[0].spelled, run.outEncoding));
            for (const std::string& v : cols.typed)
                fields.push_back(FromUtf8(v, run.outEncoding));
            return fields;
        }
        fields.push_back(FromUtf8(rows.typed[i - 1], run.outEncoding));
        for (std::size_t c = 0; c < cols.typed.size(); ++c) {
            const TableCell& cell = cells[(i - 1) * cols.typed.size() + c];
            fields.push_back(cell.refused ? std::string() : FromPage(cell.text, run.outEncoding));
        }
        return fields;
    };
    const std::size_t lines = rows.typed.size() + 1;
    const std::unique_ptr<RowWriter> writer = run.Writer(CsvComma);
    if (writer->Measures())
        for (std::size_t i = 1; i < lines; ++i)
            writer->Measure(Cells(line(i)));
    std::string out;
    writer->Header(Cells(line(0)), out);
    for (std::size_t i = 1; i < lines; ++i)
        writer->Row(Cells(line(i)), out);
    std::string refusals;
    for (const TableCell& cell : cells)
        if (cell.refused)
            refusals += cell.text;
    run.Out(out);
    run.Err(refusals);

    if (!run.line.svg.empty()) {
        const PageField& shownField = FieldOf(run.command.page, run.command.writes[shown]);
        std::string svg = LineChart(ChartOf(run, rows, cols, shownField, fixedGiven, cells));
        std::string why;
        std::unique_ptr<OutputFile> file = run.io.createOutput(run.line.svg, why);
        if (!file || !file->Write(svg) || !file->Keep())
            Fail(
                InputError{"cannot write " + run.line.svg + ": " + (file ? file->Failure() : why)});
    }
    return refusals.empty() ? CalcComputed : CalcRefused;
}
