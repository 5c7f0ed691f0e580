// One calculation: the fields from NAME=TEXT arguments, a row of the
// fields the command writes out (NAME=TEXT, row_writer.h), or its refusal
// on stderr, a row of its message, caption and field at fault.
#include "calc/errors.h"
#include "calc/run.h"
#include "calc/surprises.h"
#include "text/csv.h"

int RunOne(const Run& run)
{
    std::vector<GivenField> given = GivenFields(run.command, run.line.assignments);
    FieldTexts texts = PageTexts(given);
    NameStyle names = given.empty() ? NameStyle::Control : given.front().style;
    auto note = [&](const std::optional<std::string>& text) {
        if (text && !run.line.quiet)
            run.Err(FromUtf8(FailureText(*text, false), run.errEncoding));
    };
    for (const GivenField& g : given)
        note(PercentTargetNote(run.command, g.field->id, g.spelled, g.text));
    PageRunner runner;
    RowResult r = runner.Run(run.command.page, run.command, texts);
    note(AbandonNote(run.command, r));
    if (r.refused) {
        constexpr std::string_view Refusal[] = {"message", "caption", "fault"};
        const std::string cells[] = {FromPage(r.message, run.errEncoding),
                                     FromPage(r.caption, run.errEncoding),
                                     run.NameOf(r.faultId, names, run.errEncoding)};
        const std::unique_ptr<RowWriter> writer =
            MakeRowWriter(Mode::One, run.io.errIsTerminal, {CsvComma, run.errEncoding, false});
        std::string err;
        writer->Header(Refusal, err);
        writer->Row(Cells(cells), err);
        run.Err(err);
        return CalcRefused;
    }
    std::vector<std::string> fields, values;
    for (std::size_t i = 0; i < run.command.writes.size(); ++i) {
        fields.push_back(run.NameOf(run.command.writes[i], names, run.outEncoding));
        values.push_back(FromPage(r.values[i], run.outEncoding));
    }
    const std::unique_ptr<RowWriter> writer = run.Writer(CsvComma);
    std::string out;
    writer->Header(Cells(fields), out);
    writer->Row(Cells(values), out);
    run.Out(out);
    return CalcComputed;
}
