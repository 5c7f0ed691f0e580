// The Erlang C searches return a settled bracket at once: the same bits as
// the literal loops that run every iteration up to the cap.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "erlangc/erlangc_search.h"
#include "tests/search_inputs.h"

using namespace erlangc;

namespace {

// Targets of P(>0) on both sides of the inclusive range bounds, typical
// ones and ones outside.
const std::vector<double> WaitProbabilities = {
    MinWaitProbability, std::nextafter(MinWaitProbability, 0.0), 0.001, 0.01, 0.2, 0.5,      0.9,
    MaxWaitProbability, std::nextafter(MaxWaitProbability, 1.0), 0,     -0.0, 1,   Infinity, NaN};

// Targets of Wq, Lq and P(>T): zero, negative, below the tolerance,
// typical, huge and not a number.
const std::vector<double> MeasureTargets = {0, -0.0, -1,  1e-8, 0.01,     0.1, 0.5,
                                            1, 10,   180, 1e30, Infinity, NaN};

// Holding times and waiting limits, odd ones included.
const std::vector<double> Times = {180, 20, 0, -0.0, -180, 1e-300, 1e300, Infinity, NaN};

// The largest traffic and line count the page accepts, and a large one.
// Far above it ErlangC can run for hours: from 2^53 up its counter no
// longer moves.
const std::vector<double> LargeCounts = {1e6, 5e8};

// Every target with every odd and large count, and a seeded spread of
// targets and typical counts (up to 16384, fractional).
Inputs<2> TargetsAndCounts(const std::vector<double>& targets, std::uint64_t seed)
{
    Inputs<2> inputs;
    for (double target : targets) {
        for (double x : OddCounts)
            inputs.push_back({target, x});
        for (double x : LargeCounts)
            inputs.push_back({target, x});
    }
    Spread spread(seed);
    for (int i = 0; i < 1000; ++i)
        inputs.push_back({spread.Pick(targets), spread.Magnitude(-4, 13)});
    return inputs;
}

TEST(SettledSearch, TrafficForWaitProbabilityGivesTheLiteralBits)
{
    EXPECT_TRUE(SameBitsOnAll(TrafficForWaitProbability<true>, TrafficForWaitProbability<false>,
                              TargetsAndCounts(WaitProbabilities, 20240605)));
}

TEST(SettledSearch, LinesForWaitProbabilityGivesTheLiteralBits)
{
    EXPECT_TRUE(SameBitsOnAll(LinesForWaitProbability<true>, LinesForWaitProbability<false>,
                              TargetsAndCounts(WaitProbabilities, 20240606)));
}

TEST(SettledSearch, LinesForQueueLengthGivesTheLiteralBits)
{
    EXPECT_TRUE(SameBitsOnAll(LinesForQueueLength<true>, LinesForQueueLength<false>,
                              TargetsAndCounts(MeasureTargets, 20240607)));
}

// The targets and counts of the two-argument searches with a seeded choice
// of odd and typical times.
template <std::size_t N>
Inputs<N> WithTimes(const Inputs<2>& targetsAndCounts, std::uint64_t seed)
{
    Inputs<N> inputs;
    Spread spread(seed);
    for (const auto& [target, a] : targetsAndCounts) {
        std::array<double, N> in{target, a};
        for (std::size_t i = 2; i < N; ++i)
            in[i] = spread.Pick(Times) * (1 + spread.Fraction());
        inputs.push_back(in);
    }
    return inputs;
}

TEST(SettledSearch, LinesForMeanWaitGivesTheLiteralBits)
{
    EXPECT_TRUE(SameBitsOnAll(LinesForMeanWait<true>, LinesForMeanWait<false>,
                              WithTimes<3>(TargetsAndCounts(MeasureTargets, 20240608), 1)));
}

TEST(SettledSearch, LinesForWaitExceedGivesTheLiteralBits)
{
    EXPECT_TRUE(SameBitsOnAll(LinesForWaitExceed<true>, LinesForWaitExceed<false>,
                              WithTimes<4>(TargetsAndCounts(MeasureTargets, 20240609), 2)));
}

} // namespace
