// Any bytes as the fields of the call-centre and Engset commands (one
// piece a field): every command refuses its input with one message box of
// its own caption and the focus on a field at fault, or writes every result
// as a number text in its range: percentages within 0 … 100, times and
// counts not negative (a wait may be infinite), at least one agent and at
// least as many scheduled.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engset/engset_commands.h"
#include "erlanga/erlanga_commands.h"
#include "fuzz/page_fuzz.h"
#include "numtext/exact_text.h"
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
                                   ea::SlVirtualOutput,       ea::OccupancyOutput};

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
double ValueOf(const CommandCase& command, const MemoryPage& page, int id)
{
    std::optional<double> v = StrictNumber(page.Text(id), true);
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

void CheckRanges(const CommandCase& command, const MemoryPage& page)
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

void SetErlangAPage(HWND page)
{
    ea::ErlangAPage() = page;
}

void SetEngsetPage(HWND page)
{
    es::EngsetPage() = page;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PageState<ea::ErlangAPageWindow>::Scope erlangA;
    PageState<es::EngsetPageWindow>::Scope engset;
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
    std::vector<std::string> texts = FieldTexts(data, size, ErlangAFields.size());
    for (const CommandCase& command : ErlangACommands)
        RunAndCheck(command, ErlangAFields, texts, SetErlangAPage, {}, CheckRanges);
    texts.resize(EngsetFields.size());
    for (const CommandCase& command : EngsetCommands)
        RunAndCheck(command, EngsetFields, texts, SetEngsetPage, {}, CheckRanges);
    return 0;
}
