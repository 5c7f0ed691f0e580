#include "exterlangb/exterlangb.h"

#include <cmath>

#include "erlangb/erlangb.h"

namespace exterlangb {

using erlangb::Float32;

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
// 1e18. Adding +0 turns the floor of -0 into +0, as the integer has no -0.
// NaN and infinities pass through as themselves.
float WholeLines(double x)
{
    return Float32(std::floor(x) + 0.0);
}
} // namespace

template <bool StopWhenSettled>
double ExtendedErlangB(double a, double n, double r)
{
    float hi = Float32(2 * a);
    float lo = Float32(a);
    // The blocking at the last mid: ErlangB is a pure function, so this is
    // the value a fresh ErlangB(mid, n) would give.
    double blocking = 0;
    for (int i = 0; i < erlangb::SearchIterationCap; ++i) {
        float mid = (lo + hi) * 0.5f;
        blocking = erlangb::ErlangB(mid, n);
        double fresh = mid * (1 - r * blocking);
        if (fresh > a) {
            if (StopWhenSettled && erlangb::Settled(hi, mid))
                return blocking;
            hi = mid;
            continue;
        }
        double mismatch = std::fabs(a - fresh) / a;
        if (mismatch < SettledTraffic || std::isnan(mismatch))
            return blocking;
        if (StopWhenSettled && erlangb::Settled(lo, mid))
            return blocking;
        lo = mid;
    }
    return blocking;
}

template <bool StopWhenSettled>
double ExtendedLinesForBlocking(double t, double a, double r)
{
    if (!erlangb::TargetBlockingInRange(t))
        return 0;
    return erlangb::BisectLines<StopWhenSettled>(
        t, WholeLines(10 * a), WholeLines,
        [a, r](double n) { return ExtendedErlangB<StopWhenSettled>(a, n, r); });
}

template <bool StopWhenSettled>
double ExtendedTrafficForBlocking(double t, double n, double r)
{
    if (!erlangb::TargetBlockingInRange(t))
        return 0;
    return erlangb::BisectTraffic<StopWhenSettled>(
        t, n, [n, r](double a) { return ExtendedErlangB<StopWhenSettled>(a, n, r); });
}

template double ExtendedErlangB<true>(double a, double n, double r);
template double ExtendedErlangB<false>(double a, double n, double r);
template double ExtendedLinesForBlocking<true>(double t, double a, double r);
template double ExtendedLinesForBlocking<false>(double t, double a, double r);
template double ExtendedTrafficForBlocking<true>(double t, double n, double r);
template double ExtendedTrafficForBlocking<false>(double t, double n, double r);

} // namespace exterlangb
