// The extended Erlang B bisection and its searches return a settled bracket
// at once: the same bits as the literal loops that run every iteration up
// to the cap, the searches' literal loops running literal inner ones.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "erlangb/erlangb.h"
#include "exterlangb/exterlangb.h"
#include "tests/search_inputs.h"

using namespace exterlangb;
using namespace erlangb;

namespace {

// Recall rates: both ends, the smallest ones, and the ones that the page
// refuses (which the calculation takes all the same).
const std::vector<double> RecallRates = {
    0, -0.0, std::numeric_limits<double>::denorm_min(), 1e-300, 1e-7, 0.5, 1, -0.1, 1.5, NaN};

// Few lines: the literal loops call ErlangB a thousand times per step.
const std::vector<double> FewLines = {0, -0.0, -1, 0.5, 1, 2.5, 5, 10, 15, Infinity, NaN};

// Targets as the page forms them (32-bit), on both sides of the range
// bounds, typical ones and ones that no traffic or count reaches.
const std::vector<double> Targets = {9.99999975e-05f, 9e-05f,    0.0001f,  0.01f, 0.2f, 0.5f, 0.9f,
                                     0.9999f,         0.999905f, 0.99991f, 0,     1,    NaN};

TEST(SettledSearch, ExtendedErlangBGivesTheLiteralBits)
{
    Inputs<3> inputs;
    for (double a : OddCounts)
        for (double n : FewLines)
            for (double r : RecallRates)
                inputs.push_back({a, n, r});
    Spread spread(20240602);
    for (int i = 0; i < 400; ++i) {
        double a = spread.Magnitude(-4, 10);
        double n = spread.Magnitude(-1, 10);
        double r = i % 4 ? spread.Fraction() : spread.Pick(RecallRates);
        inputs.push_back({a, i % 3 ? std::floor(n) : n, r});
    }
    // Large traffic: a few, each a thousand ErlangB calls of thousands of
    // iterations.
    inputs.push_back({1e6, 1e6, 0.5});
    inputs.push_back({1e6, 1e6, 1});
    inputs.push_back({1e18, 1e17, 0.5});
    inputs.push_back({1e18, 5, 0.5});
    EXPECT_TRUE(SameBitsOnAll(ExtendedErlangB<true>, ExtendedErlangB<false>, inputs));
}

TEST(SettledSearch, ExtendedLinesForBlockingGivesTheLiteralBits)
{
    Inputs<3> inputs;
    for (double t : Targets)
        for (double a : OddCounts)
            inputs.push_back({t, a, 0.5});
    Spread spread(20240603);
    for (int i = 0; i < 150; ++i)
        inputs.push_back({spread.Pick(Targets), spread.Magnitude(-3, 5), spread.Pick(RecallRates)});
    // Past 2^24 lines the bracket stops splitting and settles; at high
    // targets the blockings there stay quick to compute.
    for (double a : {3e8, 1e18})
        for (double r : {0.0, 0.5, 1.0})
            inputs.push_back({0.9f, a, r});
    EXPECT_TRUE(
        SameBitsOnAll(ExtendedLinesForBlocking<true>, ExtendedLinesForBlocking<false>, inputs));
}

TEST(SettledSearch, ExtendedTrafficForBlockingGivesTheLiteralBits)
{
    Inputs<3> inputs;
    for (double t : Targets)
        for (double n : FewLines)
            for (double r : {0.0, 0.5, 1.0})
                inputs.push_back({t, n, r});
    Spread spread(20240604);
    for (int i = 0; i < 150; ++i) {
        double n = spread.Magnitude(-1, 4);
        inputs.push_back(
            {spread.Pick(Targets), i % 3 ? std::floor(n) : n, spread.Pick(RecallRates)});
    }
    for (double n : {1e6, 1e18})
        for (double t : {0.9f, 0.999905f})
            inputs.push_back({t, n, 0.5});
    EXPECT_TRUE(
        SameBitsOnAll(ExtendedTrafficForBlocking<true>, ExtendedTrafficForBlocking<false>, inputs));
}

} // namespace
