#include "erlangb/erlangb.h"

#include "numtext/numtext.h"

namespace erlangb {

namespace {
// Above this traffic the lines search starts from 1.001·a instead of 10·a.
constexpr double LargeTraffic = 2e7;
} // namespace

double ErlangB(double a, double n)
{
    BlockingRecursion recursion(a, n);
    while (recursion.Step()) {
    }
    return recursion.Blocking();
}

template <bool StopWhenSettled>
double TrafficForBlocking(double B, double n)
{
    if (!TargetBlockingInRange(B))
        return 0;
    return BisectTraffic<StopWhenSettled>(B, n, [n](double a) { return ErlangB(a, n); });
}

float LinesUpperStart(double a)
{
    return Float32(RoundToInteger(a > LargeTraffic ? a * 1.001 : a * 10));
}

template <bool StopWhenSettled>
double LinesForBlocking(double B, double a)
{
    if (!TargetBlockingInRange(B))
        return 0;
    return BisectLines<StopWhenSettled>(B, LinesUpperStart(a), RoundToInteger,
                                        [a](double n) { return ErlangB(a, n); });
}

template double TrafficForBlocking<true>(double B, double n);
template double TrafficForBlocking<false>(double B, double n);
template double LinesForBlocking<true>(double B, double a);
template double LinesForBlocking<false>(double B, double a);

} // namespace erlangb
