#include "calc/calc_commands.h"

#include <algorithm>
#include <iterator>

#include "text/cp932.h"
#include "calc/page_runner.h"
#include "erlangb/erlangb_commands.h"
#include "erlangb/erlangb_fields.h"
#include "erlangc/erlangc_commands.h"
#include "erlangc/erlangc_fields.h"
#include "exterlangb/exterlangb_commands.h"
#include "exterlangb/exterlangb_fields.h"
#include "engset/engset_commands.h"
#include "engset/engset_fields.h"
#include "erlanga/erlanga_commands.h"
#include "erlanga/erlanga_fields.h"
#include "numtext/letters.h"
#include "text/sjis.h"

namespace {

namespace b = erlangb;
namespace c = erlangc;
namespace x = exterlangb;
namespace ea = erlanga;
namespace es = engset;

constexpr int BlockingReads[] = {b::TrafficInput, b::LinesInput};
constexpr int TrafficReads[] = {b::TargetBlockingInput, b::LinesInput};
constexpr int LinesReads[] = {b::TargetBlockingInput, b::TrafficInput};
constexpr int ExtendedBlockingReads[] = {b::TrafficInput, b::LinesInput, x::RecallRateInput};
constexpr int ExtendedTrafficReads[] = {b::TargetBlockingInput, b::LinesInput, x::RecallRateInput};
constexpr int ExtendedLinesReads[] = {b::TargetBlockingInput, b::TrafficInput, x::RecallRateInput};
constexpr int TrafficAndLines[] = {c::TrafficInput, c::LinesInput};
constexpr int MeanWaitReads[] = {c::TrafficInput, c::LinesInput, c::HoldingTimeInput};
constexpr int WaitExceedReads[] = {c::TrafficInput, c::LinesInput, c::HoldingTimeInput,
                                   c::WaitLimitInput};
constexpr int LinesForWaitProbabilityReads[] = {c::WaitProbabilityInput, c::TrafficInput};
constexpr int TrafficForWaitProbabilityReads[] = {c::WaitProbabilityInput, c::LinesInput};
constexpr int LinesForMeanWaitReads[] = {c::MeanWaitInput, c::TrafficInput, c::HoldingTimeInput};
constexpr int LinesForQueueLengthReads[] = {c::QueueLengthInput, c::TrafficInput};
constexpr int LinesForWaitExceedReads[] = {c::TrafficInput, c::HoldingTimeInput, c::WaitLimitInput,
                                           c::WaitExceedInput};

constexpr int BlockingWrites[] = {b::BlockingOutput};
constexpr int TrafficWrites[] = {b::TrafficInput, b::BlockingOutput};
constexpr int LinesWrites[] = {b::LinesInput, b::BlockingOutput};
constexpr int WaitProbabilityWrites[] = {c::WaitProbabilityOutput, c::QueueLengthOutput};
constexpr int MeanWaitWrites[] = {c::MeanWaitOutput, c::WaitProbabilityOutput,
                                  c::QueueLengthOutput};
constexpr int WaitExceedWrites[] = {c::WaitExceedOutput, c::MeanWaitOutput,
                                    c::WaitProbabilityOutput, c::QueueLengthOutput};
constexpr int LinesForWaitProbabilityWrites[] = {c::LinesOutput, c::WaitProbabilityOutput,
                                                 c::QueueLengthOutput};
constexpr int TrafficForWaitProbabilityWrites[] = {c::TrafficOutput, c::WaitProbabilityOutput,
                                                   c::QueueLengthOutput};
constexpr int LinesForMeanWaitWrites[] = {c::LinesOutput, c::MeanWaitOutput,
                                          c::WaitProbabilityOutput, c::QueueLengthOutput};
constexpr int LinesForQueueLengthWrites[] = {c::LinesOutput, c::WaitProbabilityOutput,
                                             c::QueueLengthOutput};
constexpr int LinesForWaitExceedWrites[] = {c::LinesOutput, c::WaitExceedOutput, c::MeanWaitOutput,
                                            c::WaitProbabilityOutput, c::QueueLengthOutput};

constexpr int ErlangAReads[] = {ea::CallsInput,        ea::IntervalInput, ea::TrafficInput,
                                ea::HandlingTimeInput, ea::PatienceInput, ea::AgentsInput,
                                ea::ThresholdInput};
constexpr int ErlangAMeasures[] = {ea::WaitProbabilityOutput, ea::AbandonProbabilityOutput,
                                   ea::AnsweredWaitOutput,    ea::MeanWaitOutput,
                                   ea::QueueOutput,           ea::SlOutput,
                                   ea::SlAnsweredOutput,      ea::SlWaitOutput,
                                   ea::SlVirtualOutput,       ea::SlShortExcludedOutput,
                                   ea::OccupancyOutput};
constexpr int ErlangAAgentsReads[] = {
    ea::CallsInput,      ea::IntervalInput,  ea::TrafficInput,      ea::HandlingTimeInput,
    ea::PatienceInput,   ea::ThresholdInput, ea::SlTargetInput,     ea::SlDefinitionInput,
    ea::AbandonMaxInput, ea::AsaMaxInput,    ea::OccupancyMaxInput, ea::ShrinkageInput};
constexpr int ErlangAAgentsWrites[] = {ea::AgentsInput,           ea::ScheduledOutput,
                                       ea::WaitProbabilityOutput, ea::AbandonProbabilityOutput,
                                       ea::AnsweredWaitOutput,    ea::MeanWaitOutput,
                                       ea::QueueOutput,           ea::SlOutput,
                                       ea::SlAnsweredOutput,      ea::SlWaitOutput,
                                       ea::SlVirtualOutput,       ea::SlShortExcludedOutput,
                                       ea::OccupancyOutput};
constexpr int EngsetReads[] = {es::SourcesInput, es::LinesInput, es::BetaInput, es::AlphaInput};
constexpr int EngsetWrites[] = {es::TimeCongestionOutput, es::CallCongestionOutput,
                                es::TrafficCongestionOutput, es::CarriedOutput};
constexpr int EngsetLinesReads[] = {es::SourcesInput, es::BetaInput, es::AlphaInput,
                                    es::TargetInput};
constexpr int EngsetLinesWrites[] = {es::LinesInput, es::TimeCongestionOutput,
                                     es::CallCongestionOutput, es::TrafficCongestionOutput,
                                     es::CarriedOutput};

constexpr CalcPage B = CalcPage::ErlangB;
constexpr CalcPage X = CalcPage::ExtendedErlangB;
constexpr CalcPage C = CalcPage::ErlangC;
constexpr CalcPage A = CalcPage::ErlangA;
constexpr CalcPage E = CalcPage::Engset;

// clang-format off
const CalcCommand Commands[] = {
    {"BlockingCommand", "erlangb", B, b::BlockingCommand, BlockingReads, BlockingWrites, "B from a, n", RunSideBySide<b::BlockingCommandSteps>},
    {"LinesCommand", "erlangb-lines", B, b::LinesCommand, LinesReads, LinesWrites, "n from a, Bt", RunSideBySide<b::LinesCommandSteps>},
    {"TrafficCommand", "erlangb-traffic", B, b::TrafficCommand, TrafficReads, TrafficWrites, "a from n, Bt", RunSideBySide<b::TrafficCommandSteps>},
    {"ExtendedBlockingCommand", "exterlangb", X, x::ExtendedBlockingCommand, ExtendedBlockingReads, BlockingWrites, "B from a, n, r", RunSideBySide<x::ExtendedBlockingCommandSteps>},
    {"ExtendedLinesCommand", "exterlangb-lines", X, x::ExtendedLinesCommand, ExtendedLinesReads, LinesWrites, "n from a, Bt, r", RunSideBySide<x::ExtendedLinesCommandSteps>},
    {"ExtendedTrafficCommand", "exterlangb-traffic", X, x::ExtendedTrafficCommand, ExtendedTrafficReads, TrafficWrites, "a from n, Bt, r", RunSideBySide<x::ExtendedTrafficCommandSteps>},
    {"WaitProbabilityCommand", "erlangc", C, c::WaitProbabilityCommand, TrafficAndLines, WaitProbabilityWrites, "P(>0), Lq from a, n", nullptr},
    {"MeanWaitCommand", "erlangc-wq", C, c::MeanWaitCommand, MeanWaitReads, MeanWaitWrites, "Wq, P(>0), Lq from a, n, h", nullptr},
    {"WaitExceedCommand", "erlangc-pt", C, c::WaitExceedCommand, WaitExceedReads, WaitExceedWrites, "P(>T), Wq, P(>0), Lq from a, n, h, T", nullptr},
    {"LinesForWaitProbabilityCommand", "erlangc-lines", C, c::LinesForWaitProbabilityCommand, LinesForWaitProbabilityReads, LinesForWaitProbabilityWrites, "n for a target P(>0), from a", nullptr},
    {"TrafficForWaitProbabilityCommand", "erlangc-traffic", C, c::TrafficForWaitProbabilityCommand, TrafficForWaitProbabilityReads, TrafficForWaitProbabilityWrites, "a for a target P(>0), from n", nullptr},
    {"LinesForMeanWaitCommand", "erlangc-lines-wq", C, c::LinesForMeanWaitCommand, LinesForMeanWaitReads, LinesForMeanWaitWrites, "n for a target Wq, from a, h", nullptr},
    {"LinesForQueueLengthCommand", "erlangc-lines-lq", C, c::LinesForQueueLengthCommand, LinesForQueueLengthReads, LinesForQueueLengthWrites, "n for a target Lq, from a", nullptr},
    {"LinesForWaitExceedCommand", "erlangc-lines-pt", C, c::LinesForWaitExceedCommand, LinesForWaitExceedReads, LinesForWaitExceedWrites, "n for a target P(>T), from a, h, T", nullptr},
    {"ErlangACommand", "erlanga", A, ea::ErlangACommand, ErlangAReads, ErlangAMeasures, "the measures of agents who may be abandoned, from calls or a, aht, patience, agents, T", nullptr},
    {"ErlangAAgentsCommand", "erlanga-agents", A, ea::ErlangAAgentsCommand, ErlangAAgentsReads, ErlangAAgentsWrites, "the fewest agents for the targets, and the agents to schedule", nullptr},
    {"EngsetCommand", "engset", E, es::EngsetCommand, EngsetReads, EngsetWrites, "the congestions of lines of finite sources, from sources, lines, beta or alpha", nullptr},
    {"EngsetLinesCommand", "engset-lines", E, es::EngsetLinesCommand, EngsetLinesReads, EngsetLinesWrites, "the fewest lines for a target call congestion", nullptr},
};
// clang-format on

// The fields that the call-centre commands have a default for (targets
// included: each may be left out), and the pairs of fields of the
// call-centre and Engset pages that give one quantity two ways.
constexpr int ErlangADefaults[] = {ea::IntervalInput,     ea::ThresholdInput,  ea::SlTargetInput,
                                   ea::SlDefinitionInput, ea::AbandonMaxInput, ea::AsaMaxInput,
                                   ea::OccupancyMaxInput, ea::ShrinkageInput};
struct TwoWays {
    CalcPage page;
    int first;
    int second;
};
constexpr TwoWays Alternatives[] = {{A, ea::CallsInput, ea::TrafficInput},
                                    {E, es::BetaInput, es::AlphaInput}};

constexpr std::string_view OutputSuffix = "_out";

// Whether `field` is an output whose symbol an input of `page` also has.
bool TwinsAnInput(CalcPage page, const PageField& field)
{
    if (field.role != FieldRole::Output)
        return false;
    for (const PageField& other : PageFields(page))
        if (other.role == FieldRole::Input && std::string_view(other.symbol) == field.symbol)
            return true;
    return false;
}

// Whether a page's symbol is a formula's (a, n, T, Bt, P(>0)), which helps a
// Japanese label, rather than one of the English words the call-centre and
// Engset pages name their fields with (agents, calls, sl), which does not.
bool IsFormulaSymbol(std::string_view symbol)
{
    return symbol.size() == 1 || (symbol.front() >= 'A' && symbol.front() <= 'Z');
}

std::string WithSymbolAndUnit(std::string quantity, const PageField& field)
{
    if (IsFormulaSymbol(field.symbol))
        quantity += std::string(" ") + field.symbol;
    if (*field.unit != '\0')
        quantity += std::string(" (") + field.unit + ")";
    return quantity;
}

// Whether `name` is `stem` (or `stem` and "_out" for a twin of an input).
bool NamesStem(std::string_view name, std::string_view stem, bool twin)
{
    if (!twin)
        return SameLetters(name, stem);
    return name.size() == stem.size() + OutputSuffix.size() &&
           SameLetters(name.substr(0, stem.size()), stem) &&
           SameLetters(name.substr(stem.size()), OutputSuffix);
}

std::string Spelled(std::string_view stem, bool twin)
{
    return std::string(stem) + (twin ? std::string(OutputSuffix) : std::string());
}

} // namespace

std::span<const CalcCommand> CalcCommands()
{
    return Commands;
}

bool ReadsField(const CalcCommand& command, int id)
{
    return std::find(command.reads.begin(), command.reads.end(), id) != command.reads.end();
}

std::vector<NeededField> NeededFields(const CalcCommand& command)
{
    std::vector<NeededField> needed;
    for (int id : command.reads) {
        if (command.page == A && std::find(std::begin(ErlangADefaults), std::end(ErlangADefaults),
                                           id) != std::end(ErlangADefaults))
            continue;
        NeededField field{id, 0};
        for (const TwoWays& pair : Alternatives) {
            if (pair.page == command.page && (id == pair.first || id == pair.second))
                field = {pair.first, pair.second};
        }
        bool listed = false;
        for (const NeededField& earlier : needed)
            listed = listed || earlier.field == field.field;
        if (!listed)
            needed.push_back(field);
    }
    return needed;
}

std::span<const PageField> PageFields(CalcPage page)
{
    switch (page) {
    case CalcPage::ErlangB: return b::Fields;
    case CalcPage::ExtendedErlangB: return x::Fields;
    case CalcPage::ErlangC: return c::Fields;
    case CalcPage::ErlangA: return ea::Fields;
    case CalcPage::Engset: return es::Fields;
    }
    return {};
}

const CalcCommand* FindCommand(std::string_view name)
{
    constexpr std::string_view Suffix = "Command";
    for (const CalcCommand& command : Commands) {
        std::string_view full = command.name;
        std::string_view stem = full.substr(0, full.size() - Suffix.size());
        if (SameLetters(name, full) || SameLetters(name, stem) ||
            SameLetters(name, command.shortName))
            return &command;
    }
    return nullptr;
}

const PageField* FindField(CalcPage page, std::string_view name, NameStyle& style)
{
    for (const PageField& field : PageFields(page)) {
        bool twin = TwinsAnInput(page, field);
        if (SameLetters(name, field.control)) {
            style = NameStyle::Control;
            return &field;
        }
        if (NamesStem(name, field.symbol, twin) ||
            (field.plainSymbol != nullptr && NamesStem(name, field.plainSymbol, twin))) {
            style = NameStyle::Short;
            return &field;
        }
        if (NamesStem(name, JapaneseName(field), twin)) {
            style = NameStyle::Japanese;
            return &field;
        }
    }
    return nullptr;
}

const PageField& FieldOf(CalcPage page, int id)
{
    const PageField* field = FindPageField(PageFields(page), id);
    return field != nullptr ? *field : PageFields(page).front(); // the tables name every field
}

std::string FieldName(CalcPage page, const PageField& field, NameStyle style)
{
    bool twin = TwinsAnInput(page, field);
    switch (style) {
    case NameStyle::Control: return field.control;
    case NameStyle::Short: return Spelled(field.symbol, twin);
    case NameStyle::Japanese: return Spelled(JapaneseName(field), twin);
    }
    return field.control;
}

std::string JapaneseName(const PageField& field)
{
    // The table's text is Shift-JIS.
    return Utf8FromCp932(field.japanese).text;
}

std::string JapaneseQuantity(const PageField& field)
{
    return WithSymbolAndUnit(JapaneseName(field), field);
}

std::string PageTitle(CalcPage page)
{
    switch (page) {
    case CalcPage::ErlangB: return Utf8FromCp932("アーランB"_sjis).text;
    case CalcPage::ExtendedErlangB: return Utf8FromCp932("拡張アーランB"_sjis).text;
    case CalcPage::ErlangC: return Utf8FromCp932("アーランC"_sjis).text;
    case CalcPage::ErlangA: return Utf8FromCp932("アーランA"_sjis).text;
    case CalcPage::Engset: return Utf8FromCp932("エングセット"_sjis).text;
    }
    return std::string();
}
