#include "exterlangb/exterlangb.h"

#include <cmath>

#include "erlangb/erlangb.h"

namespace {
// ExtendedErlangB ends once the fresh part of A agrees with a this closely,
// relative to a.
constexpr float SettledTraffic = 1e-10f;

// A whole line count: floor(x), held as a 32-bit float.
//
// The count is the floor as a whole number of any size, taken in double.
// Where floor(x) fits a 32-bit signed integer (10·a below 214748364.8
// erlangs) this is the same float as the floor through such an integer; past
// that an integer would be undefined, while the commands accept traffic up to
// 1e18. NaN and infinities pass through as themselves.
float WholeLines(double x)
{
    return std::floor(x);
}
}  // namespace

double ExtendedErlangB(double a, double n, double r)
{
    float hi = 2 * a;
    float lo = a;
    float mid = 0;
    for (int i = 0; i <= LastIteration; ++i) {
        mid = (lo + hi) * 0.5f;
        double fresh = mid * (1 - r * ErlangB(mid, n));
        if (fresh > a) {
            hi = mid;
            continue;
        }
        double mismatch = std::fabs(a - fresh) / a;
        if (mismatch < SettledTraffic || std::isnan(mismatch))
            return ErlangB(mid, n);
        lo = mid;
    }
    return ErlangB(mid, n);
}

double ExtendedLinesForBlocking(double t, double a, double r)
{
    if (!TargetBlockingInRange(t))
        return 0;
    return BisectLines(t, WholeLines(10 * a), WholeLines,
                       [a, r](double n) { return ExtendedErlangB(a, n, r); });
}

double ExtendedTrafficForBlocking(double t, double n, double r)
{
    if (!TargetBlockingInRange(t))
        return 0;
    return BisectTraffic(t, n, [n, r](double a) { return ExtendedErlangB(a, n, r); });
}
