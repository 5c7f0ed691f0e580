// One calculation: the fields from NAME=TEXT arguments, NAME=TEXT out for
// each field the command writes, or its refusal on stderr.
#include "calc/errors.h"
#include "calc/run.h"
#include "calc/surprises.h"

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
        run.Err("message=" + FromPage(r.message, run.errEncoding) + "\n" +
                "caption=" + FromPage(r.caption, run.errEncoding) + "\n" +
                "fault=" + run.NameOf(r.faultId, names, run.errEncoding) + "\n");
        return CalcRefused;
    }
    std::string out;
    for (std::size_t i = 0; i < run.command.writes.size(); ++i)
        out += run.NameOf(run.command.writes[i], names, run.outEncoding) + "=" +
               FromPage(r.values[i], run.outEncoding) + "\n";
    run.Out(out);
    return CalcComputed;
}
