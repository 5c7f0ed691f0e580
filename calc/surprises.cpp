#include "calc/surprises.h"

#include <algorithm>
#include <iterator>

#include "erlanga/erlanga_commands.h"
#include "numtext/exact_text.h"
#include "text/csv.h"

namespace {

namespace ea = erlanga;

constexpr int PercentTargets[] = {ea::SlTargetInput, ea::AbandonMaxInput, ea::OccupancyMaxInput};
// Above this abandonment, in percent, a staffing answer is told of.
constexpr double MostCalls = 50;

// The index of field `id` in what `command` writes.
std::optional<std::size_t> WrittenAt(const CalcCommand& command, int id)
{
    auto it = std::find(command.writes.begin(), command.writes.end(), id);
    if (it == command.writes.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - command.writes.begin());
}

// `v` times 100 as its decimal point moved: 7 for 0.07, not 7.000000000000001.
std::string Hundredfold(double v)
{
    const std::string text = ShortestText(v);
    std::optional<double> moved;
    if (text.find('e') == std::string::npos)
        moved = StrictNumber(text + "e2", false);
    return ShortestText(moved ? *moved : v * 100);
}

} // namespace

bool ReadsPercentTarget(const CalcCommand& command, int id)
{
    return &command.page == &erlanga::PageCommands &&
           std::find(std::begin(PercentTargets), std::end(PercentTargets), id) !=
               std::end(PercentTargets) &&
           ReadsField(command, id);
}

std::optional<std::string> PercentTargetNote(const CalcCommand& command, int id,
                                             std::string_view spelled, std::string_view text)
{
    if (!ReadsPercentTarget(command, id))
        return std::nullopt;
    std::optional<double> v = StrictNumber(text, false);
    if (!v || !(*v > 0 && *v < 1))
        return std::nullopt;
    const std::string typed(Trimmed(text));
    return std::string(spelled) + "=" + typed + " is " + typed + " %: did you mean " +
           Hundredfold(*v) + "?";
}

std::optional<std::string> AbandonNote(const CalcCommand& command, const RowResult& result)
{
    if (result.refused || &command.page != &erlanga::PageCommands)
        return std::nullopt;
    std::optional<std::size_t> agents = WrittenAt(command, ea::AgentsInput);
    std::optional<std::size_t> abandon = WrittenAt(command, ea::AbandonProbabilityOutput);
    if (!agents || !abandon)
        return std::nullopt;
    std::optional<double> share = StrictNumber(result.values[*abandon], false);
    if (!share || !(*share > MostCalls))
        return std::nullopt;
    return "agents=" + result.values[*agents] + " meets the targets, but " +
           result.values[*abandon] +
           " % of the calls abandon (more than half; abandon_max limits it)";
}
