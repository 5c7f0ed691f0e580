// The identities and limits of the model, the published values, the fixed
// values of the edge cases and the inputs outside the domain.
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "erlanga/erlanga.h"
#include "tests/erlanga/measures_check.h"

using namespace erlanga;

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// 100 calls per 30 minutes, aht 180 s, patience 300 s, 14 agents, T = 20 s.
TEST(ErlangA, GivesThePublishedValues)
{
    Measures m = Evaluate(10, 14, 180, 300, 20);
    EXPECT_NEAR(m.waitProbability, 0.14526, 5e-6);
    EXPECT_NEAR(m.abandonProbability, 0.013984, 5e-7);
    EXPECT_NEAR(m.occupancy, 0.704297, 5e-7);
    EXPECT_NEAR(m.meanWait, 4.1951, 5e-5);
    EXPECT_NEAR(m.sl, 0.916792, 5e-7);
}

TEST(ErlangA, GivesThePublishedErlangCValuesWithoutAbandonment)
{
    Measures m = Evaluate(10, 14, 180, Infinity, 20);
    EXPECT_NEAR(m.waitProbability, 0.1741319, 5e-8);
    EXPECT_NEAR(m.meanWait, 7.83593701177724, 5e-14);
    EXPECT_NEAR(m.slVirtual, 0.88835, 5e-6);
}

// A group, and how near a limit its measures must come.
struct LimitRow {
    const char* name;
    double a, n, aht, T;
    double near;      // patience for the limit's neighbour
    double tolerance; // absolute for fractions, relative for the rest
};

void PrintTo(const LimitRow& row, std::ostream* os)
{
    *os << std::setprecision(17) << row.name << ": a=" << row.a << " n=" << row.n
        << " aht=" << row.aht << " T=" << row.T << " patience=" << row.near;
}

testing::AssertionResult Near(const char* name, double got, double limit, double allowed)
{
    if (std::fabs(got - limit) <= allowed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << std::setprecision(17) << name << ": " << got << " against the limit " << limit;
}

class PatientLimit : public testing::TestWithParam<LimitRow> {};

// As the patience grows the measures approach Erlang C's and the
// abandonment 0; at the longest patience the differences are of the order
// of the mean wait over the patience.
TEST_P(PatientLimit, IsErlangC)
{
    const LimitRow& row = GetParam();
    Measures patient = Evaluate(row.a, row.n, row.aht, row.near, row.T);
    Measures waiting = Evaluate(row.a, row.n, row.aht, Infinity, row.T);
    for (const MeasureInfo& measure : MeasureList) {
        double limit = waiting.*measure.member;
        double allowed = row.tolerance * (measure.fraction ? 1 : std::fabs(limit));
        EXPECT_TRUE(Near(measure.name, patient.*measure.member, limit, allowed));
    }
}

const LimitRow PatientRows[] = {
    {"Published", 10, 14, 180, 20, 1e9, 1e-6},
    {"Large", 1000, 1032, 180, 20, 1e9, 1e-6},
    {"Loaded", 95, 100, 60, 30, 1e9, 1e-6},
    {"OneAgent", 0.5, 1, 300, 60, 1e9, 1e-5},
};

INSTANTIATE_TEST_SUITE_P(ErlangA, PatientLimit, testing::ValuesIn(PatientRows),
                         [](const testing::TestParamInfo<LimitRow>& row) {
                             return std::string(row.param.name);
                         });

class ImpatientLimit : public testing::TestWithParam<LimitRow> {};

// As the patience shrinks the measures approach Erlang B's: callers who find
// every agent busy leave at once. At the shortest patience against the
// longest handling the fractions differ by about n·patience/aht, the waits
// are below the patience and the queue below λ·patience.
TEST_P(ImpatientLimit, IsErlangB)
{
    const LimitRow& row = GetParam();
    Measures impatient = Evaluate(row.a, row.n, row.aht, row.near, row.T);
    Measures loss = Evaluate(row.a, row.n, row.aht, 0, row.T);
    for (const MeasureInfo& measure : MeasureList) {
        double allowed = row.tolerance;
        if (measure.member == &Measures::queue)
            allowed = row.a / row.aht * row.near;
        else if (!measure.fraction)
            allowed = row.near;
        EXPECT_TRUE(Near(measure.name, impatient.*measure.member, loss.*measure.member, allowed));
    }
}

const LimitRow ImpatientRows[] = {
    {"Published", 10, 14, 86400, 20, 0.1, 3e-6},
    {"Large", 1000, 1032, 86400, 20, 0.1, 3e-5},
    {"Overload", 200, 100, 86400, 5, 0.1, 2e-4},
};

INSTANTIATE_TEST_SUITE_P(ErlangA, ImpatientLimit, testing::ValuesIn(ImpatientRows),
                         [](const testing::TestParamInfo<LimitRow>& row) {
                             return std::string(row.param.name);
                         });

// Where the virtual wait is a narrow peak at T (patient callers in
// overload) a service level moves by more than 1e-12 when T moves by one
// unit in the last place, so no double computation can be held to 1e-12
// there. At the worst such point of the domain it is held to 1e-11.
TEST(ErlangA, ServiceLevelAtAStepIsHeldToItsConditioning)
{
    constexpr double Reference = 0.19649532703594544; // 60 digits
    double T = 86400;
    double sl = Evaluate(100000, 36788, 1, 86400, T).sl;
    double slBelow = Evaluate(100000, 36788, 1, 86400, std::nextafter(T, 0.0)).sl;
    EXPECT_GT(std::fabs(slBelow - sl), 1e-12 * Reference);
    EXPECT_NEAR(sl, Reference, 1e-11 * Reference);
}

// As a → 0 every power of a above the first underflows (a load below
// the doubles' range for a ratio of states too): nobody waits or
// abandons, every service level is 1 and occupancy a/n. One agent is busy
// with probability a(1 + O(a)), and a caller waits when he is.
TEST(ErlangA, TinyTrafficGivesTheLimits)
{
    for (double a : {4.9406564584124654e-324, 1e-310, 1e-300, 1e-200})
        for (double n : {1.0, 2.0, 1000000.0})
            for (double patience : {0.0, 0.1, 1.0, 300.0, 1e9, Infinity}) {
                Measures m = Evaluate(a, n, 1, patience, 20);
                std::string where = "a=" + std::to_string(a) + " n=" + std::to_string(n) +
                                    " patience=" + std::to_string(patience);
                double busy = n == 1 ? a : 0;
                EXPECT_TRUE(Agrees(MeasureList[0], m.waitProbability, busy)) << where;
                EXPECT_LE(m.abandonProbability, busy) << where;
                for (double wait : {m.answeredWait, m.meanWait, m.queue})
                    EXPECT_TRUE(wait >= 0 && wait <= busy) << where << ": " << wait;
                for (int i = 5; i < 10; ++i)
                    EXPECT_EQ(m.*MeasureList[i].member, 1) << where << ": " << MeasureList[i].name;
                EXPECT_TRUE(Agrees(MeasureList[10], m.occupancy, a / n)) << where;
            }
}

// Callers leave at θ·Lq = λ·P(Ab), so P(Ab) = θ·E[W] (Little).
TEST(ErlangA, AbandonsAreThePatienceRateTimesTheMeanWait)
{
    for (double patience : {0.1, 30.0, 300.0, 86400.0, 1e9})
        for (double n : {5.0, 10.0, 20.0}) {
            Measures m = Evaluate(10, n, 180, patience, 20);
            EXPECT_TRUE(Agrees(MeasureList[1], m.meanWait / patience, m.abandonProbability))
                << "patience=" << patience << " n=" << n;
            EXPECT_TRUE(Agrees(MeasureList[4], m.queue, 10 / 180.0 * m.meanWait));
        }
}

// The fixed values of Evaluate's header, member by member.
struct FixedRow {
    const char* name;
    double a, n, aht, patience, T;
    const double* expected; // MeasureCount values
};

void PrintTo(const FixedRow& row, std::ostream* os)
{
    *os << std::setprecision(17) << row.name << ": a=" << row.a << " n=" << row.n
        << " aht=" << row.aht << " patience=" << row.patience << " T=" << row.T;
}

class FixedValues : public testing::TestWithParam<FixedRow> {};

TEST_P(FixedValues, Hold)
{
    const FixedRow& row = GetParam();
    Measures m = Evaluate(row.a, row.n, row.aht, row.patience, row.T);
    for (int i = 0; i < MeasureCount; ++i) {
        double got = m.*MeasureList[i].member;
        if (std::isnan(row.expected[i]))
            EXPECT_TRUE(std::isnan(got)) << MeasureList[i].name << ": " << got;
        else
            EXPECT_EQ(got, row.expected[i]) << MeasureList[i].name;
    }
}

constexpr double Unstable[MeasureCount] = {1, 0, Infinity, Infinity, Infinity, 0, 0, 0, 0, 0, 1};
constexpr double NoCalls[MeasureCount] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0};
constexpr double Refused[MeasureCount] = {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN};

const FixedRow FixedRows[] = {
    {"UnstableBalanced", 10, 10, 180, Infinity, 20, Unstable},
    {"UnstableOverload", 20, 10, 180, Infinity, 0, Unstable},
    {"NoTraffic", 0, 10, 180, 300, 20, NoCalls},
    {"NoTrafficNoAbandonment", 0, 1, 180, Infinity, 20, NoCalls},
    {"NoTrafficLoss", 0, 1, 180, 0, 20, NoCalls},
    {"NegativeTraffic", -1, 10, 180, 300, 20, Refused},
    {"TooMuchTraffic", 100001, 10, 180, 300, 20, Refused},
    {"NaNTraffic", NaN, 10, 180, 300, 20, Refused},
    {"NoAgents", 10, 0, 180, 300, 20, Refused},
    {"FractionalAgents", 10, 10.5, 180, 300, 20, Refused},
    {"TooManyAgents", 10, 1000001, 180, 300, 20, Refused},
    {"NaNAgents", 10, NaN, 180, 300, 20, Refused},
    {"InfiniteAgents", 10, Infinity, 180, 300, 20, Refused},
    {"ShortHandling", 10, 14, 0.5, 300, 20, Refused},
    {"LongHandling", 10, 14, 86401, 300, 20, Refused},
    {"NaNHandling", 10, 14, NaN, 300, 20, Refused},
    {"ShortPatience", 10, 14, 180, 0.05, 20, Refused},
    {"NegativePatience", 10, 14, 180, -1, 20, Refused},
    {"LongPatience", 10, 14, 180, 2e9, 20, Refused},
    {"NaNPatience", 10, 14, 180, NaN, 20, Refused},
    {"NegativeThreshold", 10, 14, 180, 300, -1, Refused},
    {"LongThreshold", 10, 14, 180, 300, 86401, Refused},
    {"NaNThreshold", 10, 14, 180, 300, NaN, Refused},
};

INSTANTIATE_TEST_SUITE_P(ErlangA, FixedValues, testing::ValuesIn(FixedRows),
                         [](const testing::TestParamInfo<FixedRow>& row) {
                             return std::string(row.param.name);
                         });

TEST(ErlangA, DomainBoundsAreAccepted)
{
    EXPECT_TRUE(InDomain(MaxTraffic, MaxAgents, MinHandlingTime, MinPatience, 0));
    EXPECT_TRUE(InDomain(0, 1, MaxHandlingTime, MaxPatience, MaxThreshold));
    EXPECT_TRUE(InDomain(1, 1, 1, 0, 0));
    EXPECT_TRUE(InDomain(1, 1, 1, Infinity, 0));
}

TEST(ErlangA, ServiceLevelOfNamesEachMember)
{
    Measures m{0, 0, 0, 0, 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0};
    EXPECT_EQ(ServiceLevelOf(m, ServiceLevel::Sl), 0.1);
    EXPECT_EQ(ServiceLevelOf(m, ServiceLevel::SlAnswered), 0.2);
    EXPECT_EQ(ServiceLevelOf(m, ServiceLevel::SlWait), 0.3);
    EXPECT_EQ(ServiceLevelOf(m, ServiceLevel::SlVirtual), 0.4);
    EXPECT_EQ(ServiceLevelOf(m, ServiceLevel::SlShortExcluded), 0.5);
}

// Without short abandons the service level is 1 when every caller who
// would wait leaves at once, and sl when nobody leaves within T: nobody
// abandons, or T = 0.
TEST(ErlangA, ServiceLevelWithoutShortAbandonsHasItsLimits)
{
    for (double n : {5.0, 10.0, 20.0}) {
        EXPECT_EQ(Evaluate(10, n, 180, 0, 20).slShortExcluded, 1) << "n=" << n;
        for (double patience : {0.1, 300.0, 1e9, Infinity}) {
            Measures m = Evaluate(10, n, 180, patience, patience == Infinity ? 20 : 0);
            EXPECT_EQ(m.slShortExcluded, m.sl) << "n=" << n << " patience=" << patience;
        }
    }
}

// A group whose measures are followed over n = 1 … 3a + 10√a + 5.
struct GridRow {
    const char* name;
    double a, aht, patience, T;
};

void PrintTo(const GridRow& row, std::ostream* os)
{
    *os << std::setprecision(17) << row.name << ": a=" << row.a << " aht=" << row.aht
        << " patience=" << row.patience << " T=" << row.T;
}

class Monotone : public testing::TestWithParam<GridRow> {};

// What the staffing search relies on: P(W > 0), P(Ab), ASA, the mean wait,
// the queue and occupancy never rise as agents are added, the service
// levels never fall (up to the rounding of values that stay put), and every
// fraction lies in [0, 1].
TEST_P(Monotone, InTheAgents)
{
    const GridRow& row = GetParam();
    constexpr double Rounding = 1e-14;
    Measures previous = Evaluate(row.a, 1, row.aht, row.patience, row.T);
    double last = std::ceil(3 * row.a + 10 * std::sqrt(row.a) + 5);
    for (double n = 2; n <= last; ++n) {
        Measures m = Evaluate(row.a, n, row.aht, row.patience, row.T);
        for (const MeasureInfo& measure : MeasureList) {
            double now = m.*measure.member;
            double before = previous.*measure.member;
            if (measure.fraction) {
                EXPECT_TRUE(now >= 0 && now <= 1) << measure.name << " at n=" << n << ": " << now;
            }
            bool rises =
                measure.member == &Measures::sl || measure.member == &Measures::slAnswered ||
                measure.member == &Measures::slWait || measure.member == &Measures::slVirtual ||
                measure.member == &Measures::slShortExcluded;
            double slack = Rounding * (measure.fraction ? 1 : std::fabs(before));
            if (before == Infinity || now == before)
                continue;
            if (rises)
                EXPECT_GE(now, before - slack) << measure.name << " at n=" << n;
            else
                EXPECT_LE(now, before + slack) << measure.name << " at n=" << n;
        }
        previous = m;
    }
}

const GridRow GridRows[] = {
    {"Small", 3, 180, 120, 20},
    {"SmallImpatient", 3, 180, 1, 20},
    {"Medium", 40, 240, 300, 30},
    {"MediumPatient", 40, 240, 1e6, 30},
    {"MediumThresholdZero", 40, 240, 300, 0},
    {"MediumLongThreshold", 40, 240, 300, 3600},
    {"MediumNoAbandonment", 40, 240, Infinity, 30},
    {"MediumLoss", 40, 240, 0, 30},
    {"Large", 400, 180, 60, 20},
    {"LargeSlowHandling", 400, 86400, 600, 86400},
    {"LargeQuickHandling", 400, 1, 0.1, 1},
};

INSTANTIATE_TEST_SUITE_P(ErlangA, Monotone, testing::ValuesIn(GridRows),
                         [](const testing::TestParamInfo<GridRow>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
