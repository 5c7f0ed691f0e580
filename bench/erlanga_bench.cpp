// The Erlang A measures against the birth–death chain solved state by state
// (the ratio is the point), and the staffing search.
#include <string>

#include "bench/bench_kit.h"
#include "bench/birth_death_chain.h"
#include "erlanga/erlanga.h"

using namespace erlanga;

namespace {

// Groups of n agents offered a about √a below n: typical ones, where
// P(W > 0) is some 17 %.
struct Group {
    double a, n;
};
constexpr Group Groups[] = {{1e3, 1032}, {1e4, 10100}};

constexpr double HandlingTime = 180;
constexpr double Patience = 300;
constexpr double Threshold = 20;

// The staffing targets: 80 % answered within 20 s, at most 5 % abandoned.
constexpr double TargetServiceLevel = 0.8;
constexpr double TargetAbandon = 0.05;
constexpr double StaffedTraffic = 1e3;

} // namespace

void AddErlangABenchmarks()
{
    for (Group g : Groups) {
        std::string name =
            "ErlangA(a=" + SizeName(g.a) + ",n=" + SizeName(g.n) + ",aht=180,p=300,T=20)";
        AddCalculation(name,
                       [g] { return Evaluate(g.a, g.n, HandlingTime, Patience, Threshold).sl; });
        AddCalculation(name + "/chain", [g] {
            return BirthDeathMeasures(g.a, g.n, HandlingTime, Patience, Threshold).sl;
        });
    }
    Targets targets;
    targets.sl = TargetServiceLevel;
    targets.abandon = TargetAbandon;
    AddCalculation("ErlangAAgentsFor(a=1e3,sl=80%/20s,abandon=5%,aht=180,p=300)", [targets] {
        return AgentsFor(StaffedTraffic, HandlingTime, Patience, Threshold, targets);
    });
}
