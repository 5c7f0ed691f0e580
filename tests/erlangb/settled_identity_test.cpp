// The Erlang B searches return a settled bracket at once: the same bits as
// the literal loops that run every iteration up to the cap.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "erlangb/erlangb.h"
#include "tests/same_bits.h"
#include "tests/search_inputs.h"

using namespace erlangb;

namespace {

// Targets on both sides of the range bounds, typical ones, and the ones
// that no traffic or count reaches.
const std::vector<double> Targets = {std::nextafter(LowestTargetBlocking, 1.0),
                                     0.0001,
                                     0.001,
                                     0.01,
                                     0.05,
                                     0.2,
                                     0.5,
                                     0.9,
                                     0.9999,
                                     0.999905,
                                     std::nextafter(HighestTargetBlocking, 0.0),
                                     LowestTargetBlocking,
                                     HighestTargetBlocking,
                                     0,
                                     -0.0,
                                     1,
                                     Infinity,
                                     NaN};

// Every target with every odd count; a seeded spread of targets and
// typical counts (up to 16384, fractional); and large counts: round 2^24
// and 2^31, where the bracket of the lines stops splitting, up to past the
// 1e18 that the page accepts.
Inputs<2> TargetsAndCounts()
{
    Inputs<2> inputs;
    for (double B : Targets)
        for (double x : OddCounts)
            inputs.push_back({B, x});
    Spread spread(20240601);
    for (int i = 0; i < 1500; ++i) {
        double B = i % 2 ? spread.Magnitude(-14, -1) : 1 - spread.Magnitude(-14, -2);
        inputs.push_back({B, spread.Magnitude(-4, 13)});
    }
    for (double x : {1e6, 16777217.0, 2e7, 3e7, 214748364.8, 5e8, 1e12, 1e18, 2e18, 1e30})
        for (double B : {0.01, 0.5, std::nextafter(HighestTargetBlocking, 0.0)})
            inputs.push_back({B, x});
    for (int i = 0; i < 30; ++i)
        inputs.push_back({spread.Magnitude(-13, -1), spread.Magnitude(24, 60)});
    return inputs;
}

TEST(SettledSearch, TrafficForBlockingGivesTheLiteralBits)
{
    EXPECT_TRUE(
        SameBitsOnAll(TrafficForBlocking<true>, TrafficForBlocking<false>, TargetsAndCounts()));
}

TEST(SettledSearch, LinesForBlockingGivesTheLiteralBits)
{
    EXPECT_TRUE(SameBitsOnAll(LinesForBlocking<true>, LinesForBlocking<false>, TargetsAndCounts()));
}

// The bisection itself, counting the blockings it evaluates.
struct Evaluations {
    double result;
    int count;
};

template <bool StopWhenSettled>
Evaluations TrafficBisection(double B, double n)
{
    int count = 0;
    double found = BisectTraffic<StopWhenSettled>(B, n, [&count, n](double a) {
        ++count;
        return ErlangB(a, n);
    });
    return {found, count};
}

TEST(SettledSearch, OnePercentOnTenLinesEndsAfter33IterationsEitherWay)
{
    // 1 % on 10 lines: 4.461172103881836 erlangs after 33 iterations.
    for (Evaluations e : {TrafficBisection<true>(0.01, 10), TrafficBisection<false>(0.01, 10)}) {
        EXPECT_TRUE(SameBits(e.result, 4.461172103881836));
        EXPECT_EQ(e.count, 33);
    }
}

TEST(SettledSearch, UnreachedTargetReturnsTheUpperStartLongBeforeTheCap)
{
    // lo climbs to hi = 100000 and stays there: every literal iteration is
    // used, the settled search ends as soon as lo no longer moves.
    Evaluations settled = TrafficBisection<true>(0.999905, 10);
    Evaluations literal = TrafficBisection<false>(0.999905, 10);
    EXPECT_TRUE(SameBits(settled.result, 100000));
    EXPECT_TRUE(SameBits(literal.result, 100000));
    EXPECT_EQ(literal.count, SearchIterationCap);
    EXPECT_LT(settled.count, 50);
}

} // namespace
