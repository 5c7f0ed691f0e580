// The Erlang C measures, the sizing searches in both forms and the Erlang C
// page's commands, from a small group to the largest one the page accepts.
#include <string>

#include "bench/bench_kit.h"
#include "erlangc/erlangc.h"
#include "erlangc/erlangc_commands.h"
#include "erlangc/erlangc_frame.h"
#include "erlangc/erlangc_search.h"

using namespace erlangc;

namespace {

// A group of n lines offered a traffic a about √n below it, where P(>0)
// is some 20 % and ErlangC runs long for its size: typical ones (up to
// 10^4), a large one and the largest the page accepts.
struct Group {
    double a, n;
};
// The gap n − a follows √n: 1001000 − 1e6 is 1000, and 5e8 − 499977639 is 22361. Keep each value
// within nine significant digits: SizeName prints no more, and AddCommands types that text into
// the page, so a longer value would reach the command rounded.
constexpr Group Groups[] = {{10, 14}, {1e3, 1032}, {1e4, 10100}, {1e6, 1001000}, {499977639, 5e8}};

// These two are repeated by hand as h=180 and T=20 in the benchmark names and as the typed texts
// in AddCommands; change them together, or the rows no longer describe what they time.
constexpr double HoldingTime = 180;
constexpr double WaitLimit = 20;

// The targets of the searches.
constexpr double TargetWaitProbability = 0.2;
// The commands type the same targets as texts, the two probabilities as percentages: 0.2 here is
// "20" there and 0.1 is "10", while 10 and 0.5 stay as they are.
constexpr double TargetMeanWait = 10;
constexpr double TargetQueueLength = 0.5;
constexpr double TargetWaitExceed = 0.1;

// The fourteen fields of the Erlang C page.

void AddMeasures(Group g, const std::string& group)
{
    // The group is captured by value because the calculation runs from main's
    // RunSpecifiedBenchmarks, long after the loop variable it came from is gone.
    AddCalculation("ErlangC(" + group + ")", [g] { return ErlangC(g.a, g.n); });
    AddCalculation("QueueLength(" + group + ")", [g] { return QueueLength(g.a, g.n); });
    AddCalculation("MeanWait(" + group + ",h=180)",
                   [g] { return MeanWait(g.a, g.n, HoldingTime); });
    AddCalculation("WaitExceedProbability(" + group + ",h=180,T=20)",
                   [g] { return WaitExceedProbability(g.a, g.n, HoldingTime, WaitLimit); });
}

void AddSearches(Group g)
{
    std::string a = SizeName(g.a);
    std::string n = SizeName(g.n);
    // The <true> form must come first: AddSearch names its arguments /settled and /literal by
    // position alone. Both rows are labelled with their result, so a disagreement within nine
    // digits shows.
    AddSearch(
        "TrafficForWaitProbability(20%,n=" + n + ")",
        [g] { return TrafficForWaitProbability<true>(TargetWaitProbability, g.n); },
        [g] { return TrafficForWaitProbability<false>(TargetWaitProbability, g.n); });
    AddSearch(
        "LinesForWaitProbability(20%,a=" + a + ")",
        [g] { return LinesForWaitProbability<true>(TargetWaitProbability, g.a); },
        [g] { return LinesForWaitProbability<false>(TargetWaitProbability, g.a); });
    AddSearch(
        "LinesForMeanWait(10s,a=" + a + ",h=180)",
        [g] { return LinesForMeanWait<true>(TargetMeanWait, g.a, HoldingTime); },
        [g] { return LinesForMeanWait<false>(TargetMeanWait, g.a, HoldingTime); });
    AddSearch(
        "LinesForQueueLength(0.5,a=" + a + ")",
        [g] { return LinesForQueueLength<true>(TargetQueueLength, g.a); },
        [g] { return LinesForQueueLength<false>(TargetQueueLength, g.a); });
    AddSearch(
        "LinesForWaitExceed(10%,a=" + a + ",h=180,T=20)",
        [g] { return LinesForWaitExceed<true>(TargetWaitExceed, g.a, HoldingTime, WaitLimit); },
        [g] { return LinesForWaitExceed<false>(TargetWaitExceed, g.a, HoldingTime, WaitLimit); });
}

void AddCommands(Group g, const std::string& group)
{
    std::string a = SizeName(g.a);
    std::string n = SizeName(g.n);
    // Binds the page's field table, so that each call below gives only the name, the typed texts,
    // the command and the field whose text labels the row.
    auto add = [](const std::string& name, Typed typed, void (*command)(FieldPage&), int shown) {
        AddCommand(name, Fields, std::move(typed), command, shown);
    };
    add("WaitProbabilityCommand(" + group + ")", {{TrafficInput, a}, {LinesInput, n}},
        WaitProbabilityCommand, WaitProbabilityOutput);
    add("MeanWaitCommand(" + group + ",h=180)",
        {{TrafficInput, a}, {LinesInput, n}, {HoldingTimeInput, "180"}}, MeanWaitCommand,
        MeanWaitOutput);
    add("WaitExceedCommand(" + group + ",h=180,T=20)",
        {{TrafficInput, a}, {LinesInput, n}, {HoldingTimeInput, "180"}, {WaitLimitInput, "20"}},
        WaitExceedCommand, WaitExceedOutput);
    // Only n is typed, since the traffic is what the command finds; the name therefore carries n
    // alone rather than the whole group text.
    add("TrafficForWaitProbabilityCommand(20%,n=" + n + ")",
        {{WaitProbabilityInput, "20"}, {LinesInput, n}}, TrafficForWaitProbabilityCommand,
        TrafficOutput);
    add("LinesForWaitProbabilityCommand(20%,a=" + a + ")",
        {{WaitProbabilityInput, "20"}, {TrafficInput, a}}, LinesForWaitProbabilityCommand,
        LinesOutput);
    add("LinesForMeanWaitCommand(10s,a=" + a + ",h=180)",
        {{MeanWaitInput, "10"}, {TrafficInput, a}, {HoldingTimeInput, "180"}},
        LinesForMeanWaitCommand, LinesOutput);
    add("LinesForQueueLengthCommand(0.5,a=" + a + ")",
        {{QueueLengthInput, "0.5"}, {TrafficInput, a}}, LinesForQueueLengthCommand, LinesOutput);
    add("LinesForWaitExceedCommand(10%,a=" + a + ",h=180,T=20)",
        {{WaitExceedInput, "10"},
         {TrafficInput, a},
         {HoldingTimeInput, "180"},
         {WaitLimitInput, "20"}},
        LinesForWaitExceedCommand, LinesOutput);
}

} // namespace

void AddErlangCBenchmarks()
{
    // Separate passes keep the rows of one kind together, as benchmarks run in the order they are
    // registered.
    for (Group g : Groups)
        AddMeasures(g, "a=" + SizeName(g.a) + ",n=" + SizeName(g.n));
    for (Group g : Groups)
        AddSearches(g);
    // Nothing is typed, so the group does not matter and one row is enough.
    AddCommand("ClearAllCommand", Fields, {}, ClearAllCommand, TrafficInput);
    for (Group g : Groups)
        AddCommands(g, "a=" + SizeName(g.a) + ",n=" + SizeName(g.n));
}
