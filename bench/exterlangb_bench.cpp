// The extended Erlang B bisection and searches in both forms, and the
// extended Erlang B page's commands, with a recall rate of 50 %.
#include <string>

#include "bench/bench_kit.h"
#include "exterlangb/exterlangb.h"
#include "exterlangb/exterlangb_commands.h"

using namespace erlangb;
using namespace exterlangb;

namespace {

constexpr double RecallRate = 0.5;
// A target of 1 % as the page forms it: times the 32-bit 0.01, held as a
// 32-bit float.
constexpr float Target = 1 * 0.01f;

// Typical traffic and line counts (up to 10^4), a large one and the
// largest the page accepts.
constexpr double Sizes[] = {10, 1e3, 1e4, 1e6, 1e18};

} // namespace

void AddExtendedErlangBBenchmarks()
{
    for (double x : Sizes) {
        std::string size = SizeName(x);
        AddSearch(
            "ExtendedErlangB(a=n=" + size + ",r=50%)",
            [x] { return ExtendedErlangB<true>(x, x, RecallRate); },
            [x] { return ExtendedErlangB<false>(x, x, RecallRate); });
        AddSearch(
            "ExtendedLinesForBlocking(1%,a=" + size + ",r=50%)",
            [x] { return ExtendedLinesForBlocking<true>(Target, x, RecallRate); },
            [x] { return ExtendedLinesForBlocking<false>(Target, x, RecallRate); });
        AddSearch(
            "ExtendedTrafficForBlocking(1%,n=" + size + ",r=50%)",
            [x] { return ExtendedTrafficForBlocking<true>(Target, x, RecallRate); },
            [x] { return ExtendedTrafficForBlocking<false>(Target, x, RecallRate); });
    }
    for (double x : Sizes) {
        std::string size = SizeName(x);
        AddCommand("ExtendedBlockingCommand(a=n=" + size + ",r=50%)", exterlangb::Fields,
                   {{TrafficInput, size}, {LinesInput, size}, {RecallRateInput, "50"}},
                   ExtendedBlockingCommand, BlockingOutput);
        AddCommand("ExtendedLinesCommand(1%,a=" + size + ",r=50%)", exterlangb::Fields,
                   {{TargetBlockingInput, "1"}, {TrafficInput, size}, {RecallRateInput, "50"}},
                   ExtendedLinesCommand, LinesInput);
        AddCommand("ExtendedTrafficCommand(1%,n=" + size + ",r=50%)", exterlangb::Fields,
                   {{TargetBlockingInput, "1"}, {LinesInput, size}, {RecallRateInput, "50"}},
                   ExtendedTrafficCommand, TrafficInput);
    }
    // The smallest target at the largest input: the slowest searches found.
    AddCommand("ExtendedLinesCommand(0.01%,a=1e18,r=90%)", exterlangb::Fields,
               {{TargetBlockingInput, "0.01"}, {TrafficInput, "1e18"}, {RecallRateInput, "90"}},
               ExtendedLinesCommand, LinesInput);
    AddCommand("ExtendedTrafficCommand(0.01%,n=1e18,r=50%)", exterlangb::Fields,
               {{TargetBlockingInput, "0.01"}, {LinesInput, "1e18"}, {RecallRateInput, "50"}},
               ExtendedTrafficCommand, TrafficInput);
}
