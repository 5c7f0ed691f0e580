#include "erlanga/erlanga_commands.h"

#include <cmath>
#include <optional>
#include <string>

#include "erlanga/erlanga.h"
#include "numtext/exact_text.h"
#include "numtext/letters.h"
#include "pageops/page_fields.h"
#include "pageops/strict_fields.h"
#include "text/sjis.h"

namespace erlanga {

namespace {

constexpr double DefaultInterval = 3600;
constexpr double DefaultThreshold = 20;
constexpr double MaxCalls = 1e12;
constexpr double MaxInterval = 1e9;

// clang-format off
constexpr StrictRule Calls{.id = CallsInput, .name = "呼数"_sjis, .low = 0, .high = MaxCalls, .lowIncluded = true, .highIncluded = true};
constexpr StrictRule Interval{.id = IntervalInput, .name = "集計時間"_sjis, .low = 0, .high = MaxInterval, .highIncluded = true};
constexpr StrictRule Traffic{.id = TrafficInput, .name = "呼量"_sjis, .low = 0, .high = MaxTraffic, .lowIncluded = true, .highIncluded = true};
constexpr StrictRule HandlingTime{.id = HandlingTimeInput, .name = "平均処理時間"_sjis, .low = MinHandlingTime, .high = MaxHandlingTime, .lowIncluded = true, .highIncluded = true};
constexpr StrictRule Patience{.id = PatienceInput, .name = "平均待ち許容時間"_sjis, .low = MinPatience, .high = MaxPatience, .lowIncluded = true, .highIncluded = true, .infinity = true};
constexpr StrictRule Agents{.id = AgentsInput, .name = "オペレーター数"_sjis, .low = 1, .high = MaxAgents, .lowIncluded = true, .highIncluded = true, .whole = true};
constexpr StrictRule Threshold{.id = ThresholdInput, .name = "基準時間"_sjis, .low = 0, .high = MaxThreshold, .lowIncluded = true, .highIncluded = true};
// The ends that no group offered calls reaches are out of the targets'
// ranges: its service level is below 100 %, and some callers abandon and
// wait (a group that seems to reach them has a measure that underflowed).
constexpr StrictRule SlTarget{.id = SlTargetInput, .name = "目標サービスレベル"_sjis, .low = 0, .high = 100};
constexpr StrictRule AbandonMax{.id = AbandonMaxInput, .name = "放棄率上限"_sjis, .low = 0, .high = 100, .highIncluded = true};
constexpr StrictRule AsaMax{.id = AsaMaxInput, .name = "平均応答時間上限"_sjis, .low = 0, .high = MaxThreshold, .highIncluded = true};
constexpr StrictRule OccupancyMax{.id = OccupancyMaxInput, .name = "稼働率上限"_sjis, .low = 0, .high = 100, .highIncluded = true};
constexpr StrictRule Shrinkage{.id = ShrinkageInput, .name = "シュリンケージ"_sjis, .low = 0, .high = 100, .lowIncluded = true};
// clang-format on

constexpr const StrictRule* Rules[] = {&Calls,      &Interval, &Traffic,      &HandlingTime,
                                       &Patience,   &Agents,   &Threshold,    &SlTarget,
                                       &AbandonMax, &AsaMax,   &OccupancyMax, &Shrinkage};

constexpr const char* BothLoadsMessage = "呼数と呼量の両方がある"_sjis;
constexpr const char* NoLoadMessage = "呼数か呼量が必要"_sjis;
constexpr const char* NoTargetMessage = "目標が一つもない"_sjis;
constexpr const char* UnknownDefinitionMessage =
    "サービスレベル定義がsl、sl_answered、sl_wait、sl_virtual、sl_short_excludedのどれでもない"_sjis;
constexpr const char* NoAgentsMessage = "目標を満たすオペレーター数が1000000以下にない"_sjis;

// The load, patience and threshold that both commands read.
struct Load {
    double a;
    double aht;
    double patience;
    double T;
};

std::optional<Load> ReadLoad(FieldPage& page, const char* caption)
{
    std::optional<int> which =
        GivenOneOf(page, CallsInput, TrafficInput, BothLoadsMessage, NoLoadMessage, caption);
    if (!which)
        return std::nullopt;
    const bool calls = *which == CallsInput;
    std::optional<double> given = ReadStrict(page, calls ? Calls : Traffic, caption, std::nullopt);
    if (!given)
        return std::nullopt;
    // Read with a traffic too: a wrong interval is never passed over.
    std::optional<double> interval = ReadStrict(page, Interval, caption, DefaultInterval);
    if (!interval)
        return std::nullopt;
    std::optional<double> aht = ReadStrict(page, HandlingTime, caption, std::nullopt);
    if (!aht)
        return std::nullopt;
    double a = *given;
    if (calls) {
        // The traffic the calls bring, in the range a typed traffic has.
        a = *given * *aht / *interval;
        if (!(a <= MaxTraffic)) {
            ReportFieldError(page, OutOfRangeMessage(Traffic, a).c_str(), caption, CallsInput);
            return std::nullopt;
        }
    }
    std::optional<double> patience = ReadStrict(page, Patience, caption, std::nullopt);
    if (!patience)
        return std::nullopt;
    std::optional<double> T = ReadStrict(page, Threshold, caption, DefaultThreshold);
    if (!T)
        return std::nullopt;
    return Load{a, *aht, *patience, *T};
}

void WritePercent(FieldPage& page, int id, double fraction)
{
    WriteFieldText(page, id, ShortestText(fraction * 100));
}

void WriteMeasures(FieldPage& page, const Measures& m)
{
    WritePercent(page, WaitProbabilityOutput, m.waitProbability);
    WritePercent(page, AbandonProbabilityOutput, m.abandonProbability);
    WriteFieldText(page, AnsweredWaitOutput, ShortestText(m.answeredWait));
    WriteFieldText(page, MeanWaitOutput, ShortestText(m.meanWait));
    WriteFieldText(page, QueueOutput, ShortestText(m.queue));
    WritePercent(page, SlOutput, m.sl);
    WritePercent(page, SlAnsweredOutput, m.slAnswered);
    WritePercent(page, SlWaitOutput, m.slWait);
    WritePercent(page, SlVirtualOutput, m.slVirtual);
    WritePercent(page, SlShortExcludedOutput, m.slShortExcluded);
    WritePercent(page, OccupancyOutput, m.occupancy);
}

// The service level that sl_definition names (sl when it is empty), in any
// case; nothing after the message for another text.
std::optional<ServiceLevel> ReadDefinition(FieldPage& page)
{
    std::string text = ReadFieldText(page, SlDefinitionInput);
    std::string name;
    for (char c : text)
        if (c != ' ' && c != '\t')
            name += c;
    if (name.empty())
        return ServiceLevel::Sl;
    for (const Definition& n : Definitions)
        if (SameLetters(name, n.name))
            return n.level;
    ReportFieldError(page, UnknownDefinitionMessage, AgentsCaption, SlDefinitionInput);
    return std::nullopt;
}

// The targets in percent and seconds as fractions and seconds; nothing
// after the message when one is wrong or none is given.
std::optional<Targets> ReadTargets(FieldPage& page)
{
    Targets t;
    std::optional<double> sl = ReadStrict(page, SlTarget, AgentsCaption, NoTarget);
    if (!sl)
        return std::nullopt;
    std::optional<ServiceLevel> level = ReadDefinition(page);
    if (!level)
        return std::nullopt;
    std::optional<double> abandon = ReadStrict(page, AbandonMax, AgentsCaption, NoTarget);
    if (!abandon)
        return std::nullopt;
    std::optional<double> asa = ReadStrict(page, AsaMax, AgentsCaption, NoTarget);
    if (!asa)
        return std::nullopt;
    std::optional<double> occupancy = ReadStrict(page, OccupancyMax, AgentsCaption, NoTarget);
    if (!occupancy)
        return std::nullopt;
    if (std::isnan(*sl) && std::isnan(*abandon) && std::isnan(*asa) && std::isnan(*occupancy)) {
        ReportFieldError(page, NoTargetMessage, AgentsCaption, SlTargetInput);
        return std::nullopt;
    }
    t.level = *level;
    t.sl = *sl * PercentToFraction;
    t.abandon = *abandon * PercentToFraction;
    t.answeredWait = *asa;
    t.occupancy = *occupancy * PercentToFraction;
    return t;
}

} // namespace

std::string AcceptedValues(int id)
{
    for (const StrictRule* rule : Rules)
        if (rule->id == id)
            return RangeText(*rule);
    if (id != SlDefinitionInput)
        return std::string();
    std::string names;
    for (const Definition& n : Definitions)
        names += std::string(names.empty() ? "(" : ", ") + n.name;
    return names + ")";
}

void ErlangACommand(FieldPage& page)
{
    std::optional<Load> load = ReadLoad(page, ErlangACaption);
    if (!load)
        return;
    std::optional<double> n = ReadStrict(page, Agents, ErlangACaption, std::nullopt);
    if (!n)
        return;
    WriteMeasures(page, Evaluate(load->a, *n, load->aht, load->patience, load->T));
    FocusField(page, CallsInput);
}

void ErlangAAgentsCommand(FieldPage& page)
{
    std::optional<Load> load = ReadLoad(page, AgentsCaption);
    if (!load)
        return;
    std::optional<Targets> targets = ReadTargets(page);
    if (!targets)
        return;
    std::optional<double> shrinkage = ReadStrict(page, Shrinkage, AgentsCaption, 0.0);
    if (!shrinkage)
        return;
    // Shrinkage counts in billionths: just under 100 % it is 100 %, and
    // no count of agents remains.
    if (std::isnan(Scheduled(1, *shrinkage * PercentToFraction))) {
        ReportFieldError(page, OutOfRangeMessage(Shrinkage, 100).c_str(), AgentsCaption,
                         ShrinkageInput);
        return;
    }
    double n = AgentsFor(load->a, load->aht, load->patience, load->T, *targets);
    if (!(n >= 1)) {
        // The focus on the first target given.
        int first = !std::isnan(targets->sl)             ? SlTargetInput
                    : !std::isnan(targets->abandon)      ? AbandonMaxInput
                    : !std::isnan(targets->answeredWait) ? AsaMaxInput
                                                         : OccupancyMaxInput;
        ReportFieldError(page, NoAgentsMessage, AgentsCaption, first);
        return;
    }
    WriteFieldText(page, AgentsInput, PlainText(n));
    WriteFieldText(page, ScheduledOutput, PlainText(Scheduled(n, *shrinkage * PercentToFraction)));
    WriteMeasures(page, Evaluate(load->a, n, load->aht, load->patience, load->T));
    FocusField(page, CallsInput);
}

namespace {
constexpr int ErlangAReads[] = {CallsInput,    IntervalInput, TrafficInput,  HandlingTimeInput,
                                PatienceInput, AgentsInput,   ThresholdInput};
constexpr int ErlangAMeasures[] = {WaitProbabilityOutput, AbandonProbabilityOutput,
                                   AnsweredWaitOutput,    MeanWaitOutput,
                                   QueueOutput,           SlOutput,
                                   SlAnsweredOutput,      SlWaitOutput,
                                   SlVirtualOutput,       SlShortExcludedOutput,
                                   OccupancyOutput};
constexpr int ErlangAAgentsReads[] = {CallsInput,        IntervalInput,     TrafficInput,
                                      HandlingTimeInput, PatienceInput,     ThresholdInput,
                                      SlTargetInput,     SlDefinitionInput, AbandonMaxInput,
                                      AsaMaxInput,       OccupancyMaxInput, ShrinkageInput};
constexpr int ErlangAAgentsWrites[] = {
    AgentsInput,        ScheduledOutput, WaitProbabilityOutput, AbandonProbabilityOutput,
    AnsweredWaitOutput, MeanWaitOutput,  QueueOutput,           SlOutput,
    SlAnsweredOutput,   SlWaitOutput,    SlVirtualOutput,       SlShortExcludedOutput,
    OccupancyOutput};

// clang-format off
constexpr CommandRow Rows[] = {
    {"ErlangACommand", "erlanga", ErlangACommand, ErlangAReads, ErlangAMeasures, "the measures of agents who may be abandoned, from calls or a, aht, patience, agents, T", nullptr},
    {"ErlangAAgentsCommand", "erlanga-agents", ErlangAAgentsCommand, ErlangAAgentsReads, ErlangAAgentsWrites, "the fewest agents for the targets, and the agents to schedule", nullptr},
};
// clang-format on

// The fields the commands have a default for (targets included: each may
// be left out), and the load given as calls or as traffic.
constexpr int Defaults[] = {IntervalInput,   ThresholdInput, SlTargetInput,     SlDefinitionInput,
                            AbandonMaxInput, AsaMaxInput,    OccupancyMaxInput, ShrinkageInput};
constexpr FieldPair Alternatives[] = {{CallsInput, TrafficInput}};
} // namespace

const CommandPage PageCommands = {Title, Fields, Rows, Defaults, Alternatives};

} // namespace erlanga
