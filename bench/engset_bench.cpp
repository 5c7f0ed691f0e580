// The Engset congestions and the lines search, from a small group of
// sources to the largest.
#include <string>

#include "bench/bench_kit.h"
#include "engset/engset.h"

using namespace engset;

namespace {

// Sources offering β = 0.1 erlang each when idle to lines a few standard
// deviations above the busy sources' mean.
struct Group {
    double sources, lines;
};
constexpr Group Groups[] = {{100, 15}, {1e4, 960}, {1e6, 91500}};

constexpr double IdleTraffic = 0.1;
constexpr double TargetCallCongestion = 0.01;

} // namespace

void AddEngsetBenchmarks()
{
    for (Group g : Groups) {
        std::string sources = SizeName(g.sources);
        AddCalculation("Engset(S=" + sources + ",n=" + SizeName(g.lines) + ",beta=0.1)",
                       [g] { return Evaluate(g.sources, g.lines, IdleTraffic).call; });
        AddCalculation("EngsetLinesForCallCongestion(1%,S=" + sources + ",beta=0.1)", [g] {
            return LinesForCallCongestion(TargetCallCongestion, g.sources, IdleTraffic);
        });
    }
}
