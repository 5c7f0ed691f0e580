// The exponential and logarithm functions of the Erlang A measures, made of
// nothing but IEEE additions, multiplications and divisions (and exact
// scalings by powers of two), so that every platform gives the same last
// bit: the C libraries' exp, expm1 and log1p differ between glibc and
// MinGW-w64 by a unit in the last place now and then, and the measures are
// written to the last bit. Each is within about two units in the last place
// of the true value.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace erlanga {

namespace elementary {

// ln 2 in two parts: the high part has trailing zero bits, so that k times
// it is exact for any exponent k of a double.
constexpr double Ln2High = 6.93147180369123816490e-01;
constexpr double Ln2Low = 1.90821492927058770002e-10;
constexpr double InverseLn2 = 1.44269504088896338700e+00;
// Beyond these exp overflows and underflows.
constexpr double ExpHighest = 709.782712893383973096;
constexpr double ExpLowest = -745.13321910194110842;

// 2^k for a k that gives a normal double.
inline double Pow2(int k)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// x · 2^k, exact unless the result is subnormal, where the last of the two
// multiplications rounds as any multiplication does.
inline double Scaled(double x, int k)
{
    if (k > 1023)
        return x * Pow2(1023) * Pow2(k - 1023);
    if (k < -1022)
        return x * Pow2(k + 1000) * Pow2(-1000);
    return x * Pow2(k);
}

// e^r − 1 for |r| ≤ ln2 / 2, by its Taylor series to r^14 (the next term is
// below 1e-17 of the sum).
inline double ReducedExpM1(double r)
{
    constexpr double InverseFactorials[] = {
        1.0 / 2,         1.0 / 6,          1.0 / 24,         1.0 / 120,     1.0 / 720,
        1.0 / 5040,      1.0 / 40320,      1.0 / 362880,     1.0 / 3628800, 1.0 / 39916800,
        1.0 / 479001600, 1.0 / 6227020800, 1.0 / 87178291200};
    double p = 1.0 / 1307674368000; // 1/14!
    for (int i = 12; i >= 0; --i)
        p = p * r + InverseFactorials[i];
    return r + r * (r * p);
}

// x = k·ln2 + r with |r| ≤ ln2 / 2.
inline double Reduced(double x, int& k)
{
    double kd = std::floor(x * InverseLn2 + 0.5);
    k = static_cast<int>(kd);
    return (x - kd * Ln2High) - kd * Ln2Low;
}

} // namespace elementary

// Exp: e^x; +infinity above about 709.78, 0 below about −745.13, NaN for
// NaN.
inline double Exp(double x)
{
    using namespace elementary;
    if (std::isnan(x))
        return x;
    if (x > ExpHighest)
        return std::numeric_limits<double>::infinity();
    if (x < ExpLowest)
        return 0;
    int k = 0;
    double r = Reduced(x, k);
    return Scaled(1 + ReducedExpM1(r), k);
}

// ExpM1: e^x − 1, accurate for x near 0 too; −1 below −38, +infinity above
// about 709.78, NaN for NaN.
inline double ExpM1(double x)
{
    using namespace elementary;
    if (std::isnan(x))
        return x;
    if (x > ExpHighest)
        return std::numeric_limits<double>::infinity();
    if (x < -38)
        return -1;
    int k = 0;
    double r = Reduced(x, k);
    double e = ReducedExpM1(r);
    if (k == 0)
        return e;
    // 2^k·(1 + e) − 1, with 2^k − 1 exact wherever it matters.
    if (k > 52)
        return Scaled(1 + e, k) - 1;
    return Scaled(e, k) + (Pow2(k) - 1);
}

// Log1p: ln(1 + x), accurate for x near 0 too; −infinity at −1, NaN below
// it and for NaN, +infinity for +infinity.
inline double Log1p(double x)
{
    using namespace elementary;
    if (std::isnan(x) || x < -1)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == -1)
        return -std::numeric_limits<double>::infinity();
    if (std::isinf(x))
        return x;
    const double u = 1 + x;
    if (u == 1)
        return x;
    // The rounding of 1 + x, put back after ln u: ln(1 + x) ≈ ln u + c.
    const double c = (x - (u - 1)) / u;
    // u = m·2^e with m in [√½, √2).
    std::uint64_t bits = std::bit_cast<std::uint64_t>(u);
    int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    if (m > 1.41421356237309504880) {
        m = m * 0.5;
        ++e;
    }
    // ln m = 2·atanh(s) = 2(s + s³/3 + s⁵/5 + …), s = (m − 1)/(m + 1), |s| ≤ 0.172.
    const double s = (m - 1) / (m + 1);
    const double s2 = s * s;
    double p = 1.0 / 23;
    for (int odd = 21; odd >= 3; odd -= 2)
        p = p * s2 + 1.0 / odd;
    const double lnM = 2 * s + 2 * s * (s2 * p);
    return e * Ln2High + (lnM + (e * Ln2Low + c));
}

} // namespace erlanga
