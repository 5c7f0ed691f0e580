// The closed forms against the chain solved state by state
// (bench/birth_death_chain.h), an independent route to every measure.
#include <iomanip>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "bench/birth_death_chain.h"
#include "erlanga/erlanga.h"
#include "tests/erlanga/measures_check.h"

using namespace erlanga;

namespace {

struct ChainRow {
    const char* name;
    double a, n, aht, patience, T;
};

void PrintTo(const ChainRow& row, std::ostream* os)
{
    *os << std::setprecision(17) << row.name << ": a=" << row.a << " n=" << row.n
        << " aht=" << row.aht << " patience=" << row.patience << " T=" << row.T;
}

class BirthDeathChain : public testing::TestWithParam<ChainRow> {};

TEST_P(BirthDeathChain, GivesTheSameMeasures)
{
    const ChainRow& row = GetParam();
    Measures closed = Evaluate(row.a, row.n, row.aht, row.patience, row.T);
    Measures chain = BirthDeathMeasures(row.a, row.n, row.aht, row.patience, row.T);
    for (const MeasureInfo& measure : MeasureList)
        EXPECT_TRUE(Agrees(measure, closed.*measure.member, chain.*measure.member));
}

const ChainRow ChainRows[] = {
    {"Published", 10, 14, 180, 300, 20},         {"Thousand", 1000, 1032, 180, 300, 20},
    {"TenThousand", 10000, 10100, 180, 300, 20}, {"Overload", 1000, 900, 180, 300, 20},
    {"OverloadImpatient", 100, 50, 180, 30, 60}, {"Impatient", 50, 40, 86400, 0.1, 20},
    {"Patient", 20, 22, 60, 36000, 120},         {"OneAgent", 0.8, 1, 300, 60, 0},
    {"LongThreshold", 30, 32, 240, 600, 3600},
};

INSTANTIATE_TEST_SUITE_P(Erlang, BirthDeathChain, testing::ValuesIn(ChainRows),
                         [](const testing::TestParamInfo<ChainRow>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
