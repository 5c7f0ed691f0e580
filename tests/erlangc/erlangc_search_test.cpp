#include "erlangc/erlangc_search.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "erlangc/erlangc.h"
#include "tests/same_bits.h"

using namespace erlangc;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct SearchRow {
    const char* name;
    double (*search)();
    double expected; // bit for bit
};

void PrintTo(const SearchRow& row, std::ostream* os)
{
    *os << row.name << " expecting " << std::setprecision(17) << row.expected;
}

class SearchResults : public testing::TestWithParam<SearchRow> {};

TEST_P(SearchResults, Hold)
{
    const SearchRow& row = GetParam();
    double v = row.search();
    EXPECT_TRUE(SameBits(v, row.expected));
}

const SearchRow Searches[] = {
    // ErlangC(10, 13) is about 0.285, ErlangC(10, 14) about 0.174.
    {"WaitProbability_20pc_10", [] { return LinesForWaitProbability(0.2, 10); }, 14},
    // Lq and Wq: about 0.951 and 17.1 s at 13 lines, 0.435 and 7.84 s at 14.
    {"QueueLength_half_10", [] { return LinesForQueueLength(0.5, 10); }, 14},
    {"MeanWait_10_10_180", [] { return LinesForMeanWait(10, 10, 180); }, 14},
    // P(>T) at 14 lines is about 0.112.
    {"WaitExceed_10pc_10_180_20", [] { return LinesForWaitExceed(0.1, 10, 180, 20); }, 15},
    // The bracket ends at 5 lines although ErlangC(0.5, 5) is still above.
    {"WaitProbability_bracketEnd", [] { return LinesForWaitProbability(0.0001, 0.5); }, 5},
    // A bracket narrower than 2 gives 10 a untouched.
    {"WaitProbability_narrow", [] { return LinesForWaitProbability(0.2, 0.15); }, 1.5},
    {"WaitProbability_a0", [] { return LinesForWaitProbability(0.2, 0); }, 0},
    {"MeanWait_narrow", [] { return LinesForMeanWait(10, 0.2, 180); }, 2},
    {"QueueLength_narrow", [] { return LinesForQueueLength(0.5, 0.2); }, 2},
    {"WaitExceed_narrow", [] { return LinesForWaitExceed(0.1, 0.2, 180, 20); }, 2},
    {"QueueLength_negativeTraffic", [] { return LinesForQueueLength(0.5, -3); }, -30},
    // The first mid, 55, already has Lq exactly 0.
    {"QueueLength_target0", [] { return LinesForQueueLength(0, 10); }, 55},
    {"QueueLength_targetBelowTolerance", [] { return LinesForQueueLength(1e-8, 10); }, 55},
    {"MeanWait_target0", [] { return LinesForMeanWait(0, 10, 180); }, 55},
    // No count meets a negative target.
    {"QueueLength_negativeTarget", [] { return LinesForQueueLength(-1, 10); }, 100},
    {"MeanWait_negativeTarget", [] { return LinesForMeanWait(-1, 10, 180); }, 100},
    // The range test of a target P(>0), inclusive at both ends.
    {"WaitProbability_belowRange", [] { return LinesForWaitProbability(0.00009, 10); }, 0},
    {"WaitProbability_aboveRange", [] { return LinesForWaitProbability(0.99991, 10); }, 0},
    {"WaitProbability_top", [] { return LinesForWaitProbability(MaxWaitProbability, 10); }, 11},
    {"Traffic_belowRange", [] { return TrafficForWaitProbability(0.00009, 15); }, 0},
    {"WaitProbability_NaNTarget", [] { return LinesForWaitProbability(NaN, 10); }, 0},
    {"Traffic_NaNTarget", [] { return TrafficForWaitProbability(NaN, 15); }, 0},
    {"Traffic_aboveRange", [] { return TrafficForWaitProbability(0.99991, 15); }, 0},
};

INSTANTIATE_TEST_SUITE_P(Lines, SearchResults, testing::ValuesIn(Searches),
                         [](const testing::TestParamInfo<SearchRow>& row) {
                             return std::string(row.param.name);
                         });

TEST(TrafficForWaitProbability, EndsOnTheTolerance)
{
    double a = TrafficForWaitProbability(0.2, 15);
    EXPECT_NEAR(a, 11.0932, 5e-5);
    double miss = 0.2 - ErlangC(a, 15);
    EXPECT_GE(miss, 0);
    EXPECT_LT(miss, SearchTolerance);
}

TEST(TrafficForWaitProbability, AcceptsTheBottomOfTheRange)
{
    EXPECT_NEAR(TrafficForWaitProbability(0.0001, 1), 9.9946e-05, 5e-10);
}

// Every mid lies at or above a negative n, where ErlangC is 1: the cap ends
// the search next to the lower end p n / 2.
TEST(TrafficForWaitProbability, NegativeLinesEndAtTheCap)
{
    EXPECT_NEAR(TrafficForWaitProbability(0.2, -3), (0.2 * -3) * 0.5, 1e-15);
}

TEST(LinesSearches, NotANumberTrafficGivesNotANumber)
{
    EXPECT_TRUE(std::isnan(LinesForQueueLength(0.5, NaN)));
    EXPECT_TRUE(std::isnan(LinesForWaitProbability(0.2, NaN)));
}

// Above 214748364.8 erlangs the midpoints leave the 32-bit range; the trial
// counts stay whole and the result is the smallest count that meets the
// target.
TEST(LinesSearches, TrafficBeyondThe32BitRangeGivesWholeCounts)
{
    const double a = 3e8;
    double n = LinesForWaitProbability(0.2, a);
    EXPECT_EQ(n, std::floor(n));
    EXPECT_GT(n, a);
    EXPECT_LE(ErlangC(a, n), 0.2);
    EXPECT_GT(ErlangC(a, n - 1), 0.2);
}

} // namespace
