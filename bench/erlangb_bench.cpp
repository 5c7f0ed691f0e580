// ErlangB against the floor of its loop, the Erlang B searches in both
// forms and the Erlang B page's commands.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "erlangb/erlangb.h"
#include "erlangb/erlangb_commands.h"
#include "erlangb/erlangb_lanes.h"

using namespace erlangb;

namespace {

// The running values of ErlangB's loop, in its types.
struct Running {
    double k;
    float term = 1;
    float sum = 1;
    float previous = 1;
};

// One step of ErlangB's loop with its roundings: each value depends on the
// one before (the term on the last term, the sum on the term, the blocking
// on the sum, its change on the blocking). Returns the change.
float Step(Running& r, double a)
{
    r.term = r.k * r.term / a;
    r.sum = r.sum + r.term;
    float blocking = 1 / r.sum;
    float change = r.previous - blocking;
    r.previous = blocking;
    r.k = r.k - 1;
    return change;
}

// The steps ErlangB(a, n) runs: up to the first change below 1e-10 (or not
// a number), or until k falls below 1.
int StepsOf(double a, double n)
{
    Running r{n};
    int steps = 0;
    while (r.k >= 1) {
        ++steps;
        if (!(Step(r, a) >= 1e-10f))
            break;
    }
    return steps;
}

// The floor that no exact ErlangB can beat: the same steps, counted by an
// int, with no test on k or on the change that could end them early (the
// change is still formed and kept). What ErlangB does beyond this is its
// loop control.
double Floor(double a, double n, int steps)
{
    Running r{n};
    bool settled = false;
    for (int i = 0; i < steps; ++i)
        settled |= !(Step(r, a) >= 1e-10f);
    return settled ? r.previous : 1 / static_cast<double>(r.sum);
}

// ErlangB(x, x) and its floor, with the time of one step of the loop.
void AddErlangB(double x)
{
    int steps = StepsOf(x, x);
    auto timed = [x, steps](benchmark::State& state, auto blocking) {
        // Read anew in every run, so that the floor, which the compiler
        // sees whole, is not computed once for all runs.
        volatile double traffic = x;
        double B = 0;
        for (auto _ : state) {
            double a = traffic;
            B = blocking(a, steps);
            Keep(B);
        }
        state.counters["per_step"] = benchmark::Counter(
            steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["steps"] = steps;
        return B;
    };
    std::string name = "ErlangB(a=n=" + SizeName(x) + ")";
    benchmark::RegisterBenchmark(name.c_str(), [timed](benchmark::State& state) {
        double B = timed(state, [](double a, int) { return ErlangB(a, a); });
        state.SetLabel(ResultLabel(B));
    });
    benchmark::RegisterBenchmark((name + "/floor").c_str(), [timed, x](benchmark::State& state) {
        double B = timed(state, [](double a, int count) { return Floor(a, a, count); });
        // The same steps give the same blocking.
        state.SetLabel(ResultLabel(B) + (B == ErlangB(x, x) ? "" : " differs from ErlangB"));
    });
}

// Typical traffic and line counts (up to 10^4), a large one and the
// largest the page accepts.
constexpr double Sizes[] = {10, 1e3, 1e4, 1e6, 1e18};

// The Erlang B page's fields.

// Many independent blockings, as the batch program meets them: one after
// the other, and side by side in lanes, on the same 100,000 pairs (a to
// 100 erlangs, n to 150 lines, fixed seed). Items are blockings; the ratio
// of the two rates is the lanes' speed-up on one core.
std::vector<BlockingSearch> ManyBlockings()
{
    std::vector<BlockingSearch> searches;
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 100000; ++i)
        searches.emplace_back(Float32(1 + static_cast<double>(next() % 9900) / 100),
                              static_cast<double>(1 + next() % 150));
    return searches;
}

void AddLanes()
{
    benchmark::RegisterBenchmark("ErlangB(many)/alone", [](benchmark::State& state) {
        const std::vector<BlockingSearch> prototype = ManyBlockings();
        double sum = 0;
        for (auto _ : state) {
            std::vector<BlockingSearch> searches = prototype;
            for (BlockingSearch& s : searches)
                RunAlone(s);
            sum += searches.back().Blocking();
        }
        Keep(sum);
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(prototype.size()));
    });
    benchmark::RegisterBenchmark("ErlangB(many)/lanes", [](benchmark::State& state) {
        const std::vector<BlockingSearch> prototype = ManyBlockings();
        double sum = 0;
        for (auto _ : state) {
            std::vector<BlockingSearch> searches = prototype;
            SideBySide(std::span<BlockingSearch>(searches));
            sum += searches.back().Blocking();
        }
        Keep(sum);
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(prototype.size()));
    });
}

} // namespace

void AddErlangBBenchmarks()
{
    for (double x : {10.0, 1e3, 1e6})
        AddErlangB(x);
    AddLanes();
    for (double x : Sizes) {
        std::string size = SizeName(x);
        AddSearch(
            "TrafficForBlocking(1%,n=" + size + ")",
            [x] { return TrafficForBlocking<true>(0.01, x); },
            [x] { return TrafficForBlocking<false>(0.01, x); });
        AddSearch(
            "LinesForBlocking(1%,a=" + size + ")", [x] { return LinesForBlocking<true>(0.01, x); },
            [x] { return LinesForBlocking<false>(0.01, x); });
    }
    // A target that no traffic reaches: the literal loop runs to the cap.
    AddSearch(
        "TrafficForBlocking(99.9905%,n=1e6)",
        [] { return TrafficForBlocking<true>(0.999905, 1e6); },
        [] { return TrafficForBlocking<false>(0.999905, 1e6); });
    for (double x : Sizes) {
        std::string size = SizeName(x);
        AddCommand("BlockingCommand(a=n=" + size + ")", Fields,
                   {{TrafficInput, size}, {LinesInput, size}}, BlockingCommand, BlockingOutput);
        AddCommand("TrafficCommand(1%,n=" + size + ")", Fields,
                   {{TargetBlockingInput, "1"}, {LinesInput, size}}, TrafficCommand, TrafficInput);
        AddCommand("LinesCommand(1%,a=" + size + ")", Fields,
                   {{TargetBlockingInput, "1"}, {TrafficInput, size}}, LinesCommand, LinesInput);
    }
    // The smallest target at the largest input: the slowest searches found.
    AddCommand("TrafficCommand(0.01%,n=1e18)", Fields,
               {{TargetBlockingInput, "0.01"}, {LinesInput, "1e18"}}, TrafficCommand, TrafficInput);
    AddCommand("LinesCommand(0.01%,a=1e18)", Fields,
               {{TargetBlockingInput, "0.01"}, {TrafficInput, "1e18"}}, LinesCommand, LinesInput);
}
