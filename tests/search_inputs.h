// Holding the searches that return a settled bracket at once to their
// literal loops: the inputs where a bisection goes odd, a seeded spread of
// ordinary ones (the same on every platform), and the bitwise comparison.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Traffic and line counts where the brackets start odd or close at once:
// zeros of both signs, negatives, subnormals, fractions, infinities and NaN.
// Large counts are left to the few cases of each test: the literal loops
// make a thousand calls, and a call at a large count runs long.
inline const std::vector<double> OddCounts = {
    0,       -0.0,   -1,       -2.5,      std::numeric_limits<double>::denorm_min(),
    1.4e-45, 1e-38,  0.05,     0.1,       0.15,
    0.2,     0.25,   0.3,      0.5,       1,
    2.5,     3.3,    7.25,     10,        15,
    100,     1000.5, Infinity, -Infinity, NaN};

// Raw bits of std::mt19937_64, whose sequence the standard fixes, made into
// numbers with exact operations only: no distribution, no libm.
class Spread {
public:
    explicit Spread(std::uint64_t seed) : bits_(seed) {}

    // In [0, 1).
    double Fraction() { return static_cast<double>(bits_() >> 11) * 0x1p-53; }

    // Spread evenly over the binary magnitudes from 2^low up to 2^(high + 1).
    double Magnitude(int low, int high)
    {
        auto octaves = static_cast<std::uint64_t>(high - low + 1);
        return std::ldexp(1 + Fraction(), low + static_cast<int>(bits_() % octaves));
    }

    // One of `values`.
    double Pick(const std::vector<double>& values) { return values[bits_() % values.size()]; }

private:
    std::mt19937_64 bits_;
};

template <std::size_t N>
using Inputs = std::vector<std::array<double, N>>;

// Whether `settled` and `literal` give the same bits on every input; on
// failure the first few inputs where they differ.
template <typename Settled, typename Literal, std::size_t N>
testing::AssertionResult SameBitsOnAll(Settled settled, Literal literal, const Inputs<N>& inputs)
{
    int differing = 0;
    std::ostringstream shown;
    shown.precision(17);
    for (const std::array<double, N>& in : inputs) {
        double s = std::apply(settled, in);
        double l = std::apply(literal, in);
        if (std::bit_cast<std::uint64_t>(s) == std::bit_cast<std::uint64_t>(l))
            continue;
        if (++differing > 10)
            continue;
        shown << "\n  (";
        for (std::size_t i = 0; i < N; ++i)
            shown << (i ? ", " : "") << in[i];
        shown << "): " << s << " settled, " << l << " literal";
    }
    if (differing == 0)
        return testing::AssertionSuccess() << inputs.size() << " inputs";
    return testing::AssertionFailure()
           << differing << " of " << inputs.size() << " inputs differ" << shown.str();
}
