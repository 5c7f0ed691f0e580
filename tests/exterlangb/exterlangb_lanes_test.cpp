// The extended Erlang B searches side by side give the bits of the same
// searches alone, which are the page's calculations.
#include "exterlangb/exterlangb_lanes.h"

#include <bit>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/lanes_check.h"
#include "tests/search_inputs.h"

using namespace exterlangb;
using erlangb::Float32;

namespace {

const std::vector<double> Recalls = {0, 0.1, 0.5, 0.999, 1};
const std::vector<double> Targets = {0.0001, 0.01, 0.2, 0.9999};

TEST(ExtendedLanes, BlockingsGiveExtendedErlangB)
{
    std::vector<ExtendedBlockingSearch> searches;
    for (double a : OddCounts)
        for (double n : {0.0, 1.0, 10.0, 15.0, 1000.5})
            for (double r : Recalls)
                searches.emplace_back(a, n, r);
    EXPECT_TRUE(SameAsAlone(searches, [](const ExtendedBlockingSearch& s) {
        return std::vector<double>{s.Blocking()};
    }));
    ExtendedBlockingSearch search(10, 15, 0.5);
    erlangb::RunAlone(search);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(search.Blocking()),
              std::bit_cast<std::uint64_t>(ExtendedErlangB(10, 15, 0.5)));
}

TEST(ExtendedLanes, TrafficAndLinesSearchesGiveTheBitsAlone)
{
    std::vector<ExtendedTrafficSearch> traffic;
    std::vector<ExtendedLinesSearch> lines;
    Spread spread(5);
    for (int i = 0; i < 300; ++i) {
        double t = Float32(spread.Pick(Targets));
        double r = spread.Pick(Recalls);
        traffic.push_back(MakeExtendedTrafficSearch(t, Float32(spread.Magnitude(0, 8)), r));
        lines.push_back(MakeExtendedLinesSearch(t, Float32(spread.Magnitude(-3, 8)), r));
    }
    EXPECT_TRUE(SameAsAlone(traffic, [](const ExtendedTrafficSearch& s) {
        return std::vector<double>{s.Value(), s.Blocking()};
    }));
    EXPECT_TRUE(SameAsAlone(lines, [](const ExtendedLinesSearch& s) {
        return std::vector<double>{s.Value(), s.Blocking()};
    }));
    // Alone, the values are the searches of the page.
    ExtendedTrafficSearch one = MakeExtendedTrafficSearch(Float32(0.01), 15, 0.5);
    erlangb::RunAlone(one);
    EXPECT_EQ(one.Value(), Float32(ExtendedTrafficForBlocking(Float32(0.01), 15, 0.5)));
    ExtendedLinesSearch few = MakeExtendedLinesSearch(Float32(0.01), 10, 0.5);
    erlangb::RunAlone(few);
    EXPECT_EQ(few.Value(), Float32(ExtendedLinesForBlocking(Float32(0.01), 10, 0.5)));
}

} // namespace
