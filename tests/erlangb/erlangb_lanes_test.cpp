// Searches side by side in Erlang B lanes give the bits of the same
// searches run alone, on tables of inputs where the recursion ends early,
// at once (n < 1, n = 0, not a number), after very many terms (large n),
// and on the odd inputs of the searches.
#include "erlangb/erlangb_lanes.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/lanes_check.h"
#include "tests/search_inputs.h"

using namespace erlangb;

namespace {

std::vector<double> TrafficValues()
{
    std::vector<double> values = OddCounts;
    Spread spread(1);
    for (int i = 0; i < 300; ++i)
        values.push_back(spread.Magnitude(-6, 12));
    return values;
}

TEST(BlockingLanes, GiveErlangBBitForBit)
{
    std::vector<BlockingSearch> searches;
    const std::vector<double> traffic = TrafficValues();
    for (double a : traffic)
        for (double n : OddCounts)
            searches.emplace_back(a, n);
    Spread spread(2);
    for (int i = 0; i < 20000; ++i)
        searches.emplace_back(spread.Magnitude(-3, 8), std::floor(spread.Magnitude(0, 10)));
    // Long sums: many terms before the blocking settles.
    for (double n : {1e5, 1e6, 16777217.0, 1e18})
        searches.emplace_back(n, n);
    EXPECT_TRUE(SameAsAlone(
        searches, [](const BlockingSearch& s) { return std::vector<double>{s.Blocking()}; }));
    // And alone is ErlangB.
    for (double a : traffic) {
        for (double n : OddCounts) {
            BlockingSearch search(a, n);
            RunAlone(search);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(search.Blocking()),
                      std::bit_cast<std::uint64_t>(ErlangB(a, n)))
                << a << ", " << n;
        }
    }
}

// Targets in the range, which the commands check before they search.
const std::vector<double> Targets = {
    std::nextafter(LowestTargetBlocking, 1.0), 0.0001, 0.01, 0.2, 0.9999,
    std::nextafter(HighestTargetBlocking, 0.0)};

TEST(BlockingLanes, TrafficSearchesGiveTheBitsAlone)
{
    std::vector<TrafficSearch> searches;
    for (double B : Targets)
        for (double n : OddCounts)
            searches.push_back(MakeTrafficSearch(B, Float32(n)));
    Spread spread(3);
    for (int i = 0; i < 2000; ++i)
        searches.push_back(
            MakeTrafficSearch(spread.Pick(Targets), Float32(spread.Magnitude(0, 11))));
    EXPECT_TRUE(SameAsAlone(searches, [](const TrafficSearch& s) {
        return std::vector<double>{s.Value(), s.Blocking()};
    }));
    // Alone, the traffic is TrafficForBlocking's.
    for (double B : Targets) {
        for (double n : {0.0, 1.0, 10.0, 1000.5}) {
            TrafficSearch search = MakeTrafficSearch(B, Float32(n));
            RunAlone(search);
            EXPECT_EQ(search.Value(), Float32(TrafficForBlocking(B, Float32(n))));
        }
    }
}

TEST(BlockingLanes, LinesSearchesGiveTheBitsAlone)
{
    std::vector<LinesSearch> searches;
    for (double B : Targets)
        for (double a : OddCounts)
            searches.push_back(MakeLinesSearch(B, Float32(a)));
    Spread spread(4);
    for (int i = 0; i < 2000; ++i)
        searches.push_back(
            MakeLinesSearch(spread.Pick(Targets), Float32(spread.Magnitude(-4, 11))));
    EXPECT_TRUE(SameAsAlone(searches, [](const LinesSearch& s) {
        return std::vector<double>{s.Value(), s.Blocking()};
    }));
    for (double B : Targets) {
        for (double a : {0.0, 0.05, 1.0, 10.0, 1000.5}) {
            LinesSearch search = MakeLinesSearch(B, Float32(a));
            RunAlone(search);
            EXPECT_EQ(search.Value(), Float32(LinesForBlocking(B, Float32(a))));
        }
    }
}

} // namespace
