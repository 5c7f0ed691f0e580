#include "erlangb/erlangb.h"

#include "numtext/numtext.h"

namespace erlangb {

namespace {
// ErlangB ends early once the running blocking moves by less than this.
constexpr float SettledBlockingChange = 1e-10f;

// Above this traffic the lines search starts from 1.001·a instead of 10·a.
constexpr double LargeTraffic = 2e7;
} // namespace

double ErlangB(double a, double n)
{
    float term = 1;
    float sum = 1;
    float previous = 1;
    for (double k = n; k >= 1; k = k - 1) {
        term = Float32(k * term / a);
        sum = sum + term;
        float blocking = 1 / sum;
        float change = previous - blocking;
        // The plain difference, not its size: a rise ends the sum too.
        if (change < SettledBlockingChange || std::isnan(change))
            return blocking;
        previous = blocking;
    }
    return 1 / static_cast<double>(sum);
}

template <bool StopWhenSettled>
double TrafficForBlocking(double B, double n)
{
    if (!TargetBlockingInRange(B))
        return 0;
    return BisectTraffic<StopWhenSettled>(B, n, [n](double a) { return ErlangB(a, n); });
}

template <bool StopWhenSettled>
double LinesForBlocking(double B, double a)
{
    if (!TargetBlockingInRange(B))
        return 0;
    float hi = Float32(RoundToInteger(a > LargeTraffic ? a * 1.001 : a * 10));
    return BisectLines<StopWhenSettled>(B, hi, RoundToInteger,
                                        [a](double n) { return ErlangB(a, n); });
}

template double TrafficForBlocking<true>(double B, double n);
template double TrafficForBlocking<false>(double B, double n);
template double LinesForBlocking<true>(double B, double a);
template double LinesForBlocking<false>(double B, double a);

} // namespace erlangb
