// The platform-independent exponentials and logarithm against the C
// library's, which glibc rounds correctly or nearly: within two units in
// the last place over the whole range, and at the edges.
#include "erlanga/elementary.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The distance of two doubles of one sign in units in the last place.
std::uint64_t Ulps(double x, double y)
{
    if (x == y)
        return 0;
    auto ordered = [](double v) {
        auto bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    std::int64_t a = ordered(x), b = ordered(y);
    return a > b ? static_cast<std::uint64_t>(a - b) : static_cast<std::uint64_t>(b - a);
}

template <typename Mine, typename Library>
void ExpectClose(Mine mine, Library library, double low, double high)
{
    std::mt19937_64 bits(7);
    std::uniform_real_distribution<double> spread(low, high);
    std::uint64_t worst = 0;
    double at = 0;
    for (int i = 0; i < 200000; ++i) {
        double x = spread(bits);
        std::uint64_t u = Ulps(mine(x), library(x));
        if (u > worst) {
            worst = u;
            at = x;
        }
    }
    EXPECT_LE(worst, 2u) << "at " << at;
}

TEST(Elementary, ExpWithinTwoUlps)
{
    ExpectClose(
        erlanga::Exp, [](double x) { return std::exp(x); }, -745, 709.7);
    ExpectClose(
        erlanga::Exp, [](double x) { return std::exp(x); }, -1, 1);
    EXPECT_EQ(erlanga::Exp(0), 1);
    EXPECT_EQ(erlanga::Exp(710), Infinity);
    EXPECT_EQ(erlanga::Exp(-746), 0);
    EXPECT_TRUE(std::isnan(erlanga::Exp(std::nan(""))));
}

TEST(Elementary, ExpM1WithinTwoUlps)
{
    ExpectClose(
        erlanga::ExpM1, [](double x) { return std::expm1(x); }, -40, 709.7);
    ExpectClose(
        erlanga::ExpM1, [](double x) { return std::expm1(x); }, -1e-3, 1e-3);
    ExpectClose(
        erlanga::ExpM1, [](double x) { return std::expm1(x); }, -1e-12, 1e-12);
    EXPECT_EQ(erlanga::ExpM1(0), 0);
    EXPECT_EQ(erlanga::ExpM1(-50), -1);
    EXPECT_EQ(erlanga::ExpM1(710), Infinity);
}

TEST(Elementary, Log1pWithinTwoUlps)
{
    ExpectClose(
        erlanga::Log1p, [](double x) { return std::log1p(x); }, -1 + 1e-9, 10);
    ExpectClose(
        erlanga::Log1p, [](double x) { return std::log1p(x); }, -1e-6, 1e-6);
    ExpectClose(
        erlanga::Log1p, [](double x) { return std::log1p(x); }, 1e3, 1e300);
    EXPECT_EQ(erlanga::Log1p(0), 0);
    EXPECT_EQ(erlanga::Log1p(-1), -Infinity);
    EXPECT_TRUE(std::isnan(erlanga::Log1p(-2)));
    EXPECT_EQ(erlanga::Log1p(Infinity), Infinity);
}

} // namespace
