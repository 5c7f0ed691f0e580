// Any bytes as the fields of the call-centre and Engset commands (one
// piece a field): every command refuses its input with one message box of
// its own caption and the focus on a field at fault, or writes every result
// as a number text in its range: percentages within 0 … 100, times and
// counts not negative (a wait may be infinite), at least one agent and at
// least as many scheduled. The agents found meet every target typed, in
// the units typed, and one agent fewer fails one of them, as the erlanga
// command computes them from the same fields; at the agents found it
// writes the same measures.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engset/engset_commands.h"
#include "erlanga/erlanga_commands.h"
#include "fuzz/page_fuzz.h"
#include "numtext/exact_text.h"
#include "numtext/letters.h"
#include "pageops/page_messages.h"

namespace {

namespace ea = erlanga;
namespace es = engset;

constexpr std::size_t LongestShortestText = 24;

std::vector<int> FieldsOf(std::span<const PageField> table)
{
    std::vector<int> ids;
    for (const PageField& field : table)
        ids.push_back(field.id);
    return ids;
}

std::vector<int> InputsOf(std::span<const PageField> table)
{
    std::vector<int> ids;
    for (const PageField& field : table)
        if (field.role == FieldRole::Input)
            ids.push_back(field.id);
    return ids;
}

const std::vector<int> Measures = {ea::WaitProbabilityOutput, ea::AbandonProbabilityOutput,
                                   ea::AnsweredWaitOutput,    ea::MeanWaitOutput,
                                   ea::QueueOutput,           ea::SlOutput,
                                   ea::SlAnsweredOutput,      ea::SlWaitOutput,
                                   ea::SlVirtualOutput,       ea::SlShortExcludedOutput,
                                   ea::OccupancyOutput};

std::vector<int> AgentsOutputs()
{
    std::vector<int> ids = {ea::AgentsInput, ea::ScheduledOutput};
    ids.insert(ids.end(), Measures.begin(), Measures.end());
    return ids;
}

const std::vector<int> Congestions = {es::TimeCongestionOutput, es::CallCongestionOutput,
                                      es::TrafficCongestionOutput, es::CarriedOutput};

std::vector<int> LinesOutputs()
{
    std::vector<int> ids = {es::LinesInput};
    ids.insert(ids.end(), Congestions.begin(), Congestions.end());
    return ids;
}

// The value of a result field, which must be a number.
double ValueOf(const CommandCase& command, const RecordingPage& page, int id)
{
    std::optional<double> v = StrictNumber(page.FieldText(id), true);
    Check(v.has_value() && !std::isnan(*v), "a result that is no number", command, page);
    return *v;
}

bool IsPercent(int id)
{
    for (const PageField* field :
         {FindPageField(ea::Fields, id), FindPageField(es::Fields, id)})
        if (field != nullptr && std::string(field->unit) == "%")
            return true;
    return false;
}

void CheckRanges(const CommandCase& command, const RecordingPage& page)
{
    for (int id : command.outputs) {
        double v = ValueOf(command, page, id);
        Check(v >= 0, "a negative result", command, page);
        if (IsPercent(id))
            Check(v <= 100, "a percentage above 100", command, page);
    }
    if (command.outputs.front() == ea::AgentsInput) {
        double agents = ValueOf(command, page, ea::AgentsInput);
        Check(agents >= 1 && agents == std::floor(agents), "no whole count of agents", command,
              page);
        Check(ValueOf(command, page, ea::ScheduledOutput) >= agents, "fewer scheduled than needed",
              command, page);
    }
}

// The measure texts that erlanga writes for the fields of `page` with
// `agents` agents.
std::vector<std::string> ErlangAMeasures(const CommandCase& command, const RecordingPage& page,
                                         double agents)
{
    MemoryPage group(ea::Fields);
    for (const PageField& field : ea::Fields)
        group.Type(field.id, page.FieldText(field.id));
    group.Type(ea::AgentsInput, ShortestText(agents));
    ea::ErlangACommand(group);
    Check(!group.Message(), "erlanga refuses the fields of the agents found", command, page);
    std::vector<std::string> texts;
    for (int id : Measures)
        texts.push_back(group.FieldText(id));
    return texts;
}

// The service level that sl_definition names: its output, of the same
// short name.
int DefinedLevel(const std::string& definition)
{
    std::string name;
    for (char c : definition)
        if (c != ' ' && c != '\t')
            name += c;
    for (int id : {ea::SlOutput, ea::SlAnsweredOutput, ea::SlWaitOutput, ea::SlVirtualOutput,
                   ea::SlShortExcludedOutput})
        if (name.empty() ? id == ea::SlOutput
                         : SameLetters(name, FindPageField(ea::Fields, id)->symbol))
            return id;
    return 0;
}

// Measures that come within this much of a target (relative, and absolute
// for subnormal percentages) may fall either side of it in the fractions
// the search compares.
constexpr double TargetSlack = 1e-12;
constexpr double TinySlack = 1e-300;

// Whether the measures (erlanga's texts, in the order of Measures) meet
// every target typed on `page` with `slack` to spare (a negative slack
// lets them miss by that much). A queue without end meets none.
bool MeetsTypedTargets(const CommandCase& command, const RecordingPage& page,
                       const std::vector<std::string>& measures, double slack)
{
    auto measure = [&](int id) {
        std::size_t i = std::find(Measures.begin(), Measures.end(), id) - Measures.begin();
        std::optional<double> v = StrictNumber(measures.at(i), true);
        Check(v.has_value(), "erlanga writes a measure that is no number", command, page);
        return *v;
    };
    if (measure(ea::QueueOutput) == std::numeric_limits<double>::infinity())
        return false;
    int level = DefinedLevel(page.FieldText(ea::SlDefinitionInput));
    Check(level != 0, "a service-level definition taken that names none", command, page);
    struct Target {
        int input;
        int output;
        bool atLeast;
    };
    for (Target t : {Target{ea::SlTargetInput, level, true},
                     Target{ea::AbandonMaxInput, ea::AbandonProbabilityOutput, false},
                     Target{ea::AsaMaxInput, ea::AnsweredWaitOutput, false},
                     Target{ea::OccupancyMaxInput, ea::OccupancyOutput, false}}) {
        std::optional<double> target = StrictNumber(page.FieldText(t.input), false);
        if (!target)
            continue;
        double gap = t.atLeast ? measure(t.output) - *target : *target - measure(t.output);
        if (!(gap >= slack * *target + (slack > 0 ? TinySlack : -TinySlack)))
            return false;
    }
    return true;
}

void CheckAgents(const CommandCase& command, const RecordingPage& page)
{
    CheckRanges(command, page);
    double agents = ValueOf(command, page, ea::AgentsInput);
    std::vector<std::string> at = ErlangAMeasures(command, page, agents);
    for (std::size_t i = 0; i < Measures.size(); ++i)
        Check(at[i] == page.FieldText(Measures[i]),
              "erlanga gives other measures at the agents found", command, page);
    Check(MeetsTypedTargets(command, page, at, -TargetSlack),
          "the agents found miss a target typed", command, page);
    if (agents > 1)
        Check(!MeetsTypedTargets(command, page, ErlangAMeasures(command, page, agents - 1),
                                 TargetSlack),
              "one agent fewer meets every target typed", command, page);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<int> ErlangAFields = FieldsOf(ea::Fields);
    static const std::vector<int> EngsetFields = FieldsOf(es::Fields);
    static const std::vector<CommandCase> ErlangACommands = {
        {"ErlangACommand", ea::ErlangACommand, Measures, ea::CallsInput, {ea::ErlangACaption},
         InputsOf(ea::Fields), LongestShortestText},
        {"ErlangAAgentsCommand", ea::ErlangAAgentsCommand, AgentsOutputs(), ea::CallsInput,
         {ea::AgentsCaption}, InputsOf(ea::Fields), LongestShortestText},
    };
    static const std::vector<CommandCase> EngsetCommands = {
        {"EngsetCommand", es::EngsetCommand, Congestions, es::SourcesInput, {es::EngsetCaption},
         InputsOf(es::Fields), LongestShortestText},
        {"EngsetLinesCommand", es::EngsetLinesCommand, LinesOutputs(), es::SourcesInput,
         {LinesCaption}, InputsOf(es::Fields), LongestShortestText},
    };
    std::vector<std::string> texts = SplitFieldTexts(data, size, ErlangAFields.size());
    RunAndCheck(ErlangACommands[0], ErlangAFields, texts, {}, CheckRanges);
    RunAndCheck(ErlangACommands[1], ErlangAFields, texts, {}, CheckAgents);
    texts.resize(EngsetFields.size());
    for (const CommandCase& command : EngsetCommands)
        RunAndCheck(command, EngsetFields, texts, {}, CheckRanges);
    return 0;
}
