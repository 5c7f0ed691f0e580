#include "engset/engset_commands.h"

#include <optional>

#include "engset/engset.h"
#include "numtext/exact_text.h"
#include "pageops/page_fields.h"
#include "pageops/page_messages.h"
#include "pageops/strict_fields.h"
#include "text/sjis.h"

namespace engset {

namespace {

constexpr double MaxLines = 1000000;
constexpr double MaxBeta = 1e12;

// clang-format off
constexpr StrictRule Sources{.id = SourcesInput, .name = "呼源数"_sjis, .low = 1, .high = MaxSources, .lowIncluded = true, .highIncluded = true, .whole = true};
constexpr StrictRule Lines{.id = LinesInput, .name = "回線数"_sjis, .low = 0, .high = MaxLines, .lowIncluded = true, .highIncluded = true, .whole = true};
constexpr StrictRule Beta{.id = BetaInput, .name = "空き呼源呼量"_sjis, .low = 0, .high = MaxBeta, .highIncluded = true};
constexpr StrictRule Alpha{.id = AlphaInput, .name = "呼源呼量"_sjis, .low = 0, .high = 1};
constexpr StrictRule Target{.id = TargetInput, .name = "目標呼損率"_sjis, .low = 0, .high = 100, .lowIncluded = true, .highIncluded = true};
// clang-format on

constexpr const char* BothTrafficsMessage = "空き呼源呼量と呼源呼量の両方がある"_sjis;
constexpr const char* NoTrafficMessage = "空き呼源呼量か呼源呼量が必要"_sjis;

// β, from its own field or from α's.
std::optional<double> ReadBeta(FieldPage& page, const char* caption)
{
    std::optional<int> given =
        GivenOneOf(page, BetaInput, AlphaInput, BothTrafficsMessage, NoTrafficMessage, caption);
    if (!given)
        return std::nullopt;
    if (*given == BetaInput)
        return ReadStrict(page, Beta, caption, std::nullopt);
    std::optional<double> a = ReadStrict(page, Alpha, caption, std::nullopt);
    if (!a)
        return std::nullopt;
    return IdleSourceTraffic(*a);
}

void WriteCongestion(FieldPage& page, const Congestion& c)
{
    WriteFieldText(page, TimeCongestionOutput, ShortestText(c.time * 100));
    WriteFieldText(page, CallCongestionOutput, ShortestText(c.call * 100));
    WriteFieldText(page, TrafficCongestionOutput, ShortestText(c.traffic * 100));
    WriteFieldText(page, CarriedOutput, ShortestText(c.carried));
}

} // namespace

void EngsetCommand(FieldPage& page)
{
    std::optional<double> sources = ReadStrict(page, Sources, EngsetCaption, std::nullopt);
    if (!sources)
        return;
    std::optional<double> lines = ReadStrict(page, Lines, EngsetCaption, std::nullopt);
    if (!lines)
        return;
    std::optional<double> beta = ReadBeta(page, EngsetCaption);
    if (!beta)
        return;
    WriteCongestion(page, Evaluate(*sources, *lines, *beta));
    FocusField(page, SourcesInput);
}

void EngsetLinesCommand(FieldPage& page)
{
    std::optional<double> sources = ReadStrict(page, Sources, LinesCaption, std::nullopt);
    if (!sources)
        return;
    std::optional<double> beta = ReadBeta(page, LinesCaption);
    if (!beta)
        return;
    std::optional<double> target = ReadStrict(page, Target, LinesCaption, std::nullopt);
    if (!target)
        return;
    double lines = LinesForCallCongestion(*target * PercentToFraction, *sources, *beta);
    WriteFieldText(page, LinesInput, PlainText(lines));
    WriteCongestion(page, Evaluate(*sources, lines, *beta));
    FocusField(page, SourcesInput);
}

namespace {
constexpr int EngsetReads[] = {SourcesInput, LinesInput, BetaInput, AlphaInput};
constexpr int EngsetWrites[] = {TimeCongestionOutput, CallCongestionOutput, TrafficCongestionOutput,
                                CarriedOutput};
constexpr int EngsetLinesReads[] = {SourcesInput, BetaInput, AlphaInput, TargetInput};
constexpr int EngsetLinesWrites[] = {LinesInput, TimeCongestionOutput, CallCongestionOutput,
                                     TrafficCongestionOutput, CarriedOutput};

// clang-format off
constexpr CommandRow Rows[] = {
    {"EngsetCommand", "engset", EngsetCommand, EngsetReads, EngsetWrites, "the congestions of lines of finite sources, from sources, lines, beta or alpha", nullptr},
    {"EngsetLinesCommand", "engset-lines", EngsetLinesCommand, EngsetLinesReads, EngsetLinesWrites, "the fewest lines for a target call congestion", nullptr},
};
// clang-format on

constexpr FieldPair Alternatives[] = {{BetaInput, AlphaInput}};
} // namespace

const CommandPage PageCommands = {Title, Fields, Rows, {}, Alternatives};

} // namespace engset
