#include "erlanga/erlanga.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/erlanga/measures_check.h"

using namespace erlanga;

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

struct ReferenceRow {
    const char* name;
    double a, n, aht, patience, T;
    double expected[MeasureCount];
};

// With patience = aht the chain is that of M/M/∞: the number in the system
// is Poisson(a) whatever n.
struct PoissonRow {
    const char* name;
    double a, n, aht;
    double atLeastN; // P(N ≥ n) = P(W > 0)
    double excess;   // E[(N − n)⁺] = the mean queue
};

#include "tests/erlanga/erlanga_reference.inc"

void PrintTo(const ReferenceRow& row, std::ostream* os)
{
    *os << std::setprecision(17) << row.name << ": a=" << row.a << " n=" << row.n
        << " aht=" << row.aht << " patience=" << row.patience << " T=" << row.T;
}

class Reference : public testing::TestWithParam<ReferenceRow> {};

TEST_P(Reference, EveryMeasureAgrees)
{
    const ReferenceRow& row = GetParam();
    Measures m = Evaluate(row.a, row.n, row.aht, row.patience, row.T);
    for (int i = 0; i < MeasureCount; ++i)
        EXPECT_TRUE(Agrees(MeasureList[i], m.*MeasureList[i].member, row.expected[i]));
}

INSTANTIATE_TEST_SUITE_P(Erlang, Reference, testing::ValuesIn(ReferenceRows),
                         [](const testing::TestParamInfo<ReferenceRow>& row) {
                             return std::string(row.param.name);
                         });

void PrintTo(const PoissonRow& row, std::ostream* os)
{
    *os << std::setprecision(17) << row.name << ": a=" << row.a << " n=" << row.n
        << " patience=aht=" << row.aht;
}

class PoissonIdentity : public testing::TestWithParam<PoissonRow> {};

TEST_P(PoissonIdentity, Holds)
{
    const PoissonRow& row = GetParam();
    Measures m = Evaluate(row.a, row.n, row.aht, row.aht, 20);
    EXPECT_TRUE(Agrees(MeasureList[0], m.waitProbability, row.atLeastN));
    EXPECT_TRUE(Agrees(MeasureList[4], m.queue, row.excess));
}

INSTANTIATE_TEST_SUITE_P(Erlang, PoissonIdentity, testing::ValuesIn(PoissonRows),
                         [](const testing::TestParamInfo<PoissonRow>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
