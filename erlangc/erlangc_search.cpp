#include "erlangc/erlangc_search.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "erlangc/erlangc.h"

namespace erlangc {

namespace {

// Whether `end` already holds `mid` bit for bit, so that setting it changes
// nothing: +0 and -0 differ, and a NaN matches only its own pattern.
bool Settled(double end, double mid)
{
    return std::bit_cast<std::uint64_t>(end) == std::bit_cast<std::uint64_t>(mid);
}

// The bisection of the lines searches: measure(m) is the measure at m lines,
// target the value it has to reach.
//
// A trial count is the floor of the bracket's midpoint. It is taken in
// double rather than through a 32-bit integer: the same whole number
// wherever the integer is defined (midpoints below 2^31, that is a below
// about 214748364.8 erlangs), and still a whole number for the larger
// traffic that the page accepts. A NaN midpoint stays NaN and ends the search
// at once: on the not-a-number difference where the measure is NaN there, and
// through the settled check where it is a number (ErlangC(NaN, NaN) is 0, so
// LinesForWaitProbability keeps hi = NaN, which is the mid itself).
template <bool StopWhenSettled, typename Measure>
double LinesBisection(double target, double a, Measure measure)
{
    double lo = a;
    double hi = 10 * a;
    double mid = 0;
    for (int i = 0; i < SearchIterationCap; ++i) {
        if (hi - lo < 2)
            return hi;
        mid = std::floor((hi + lo) * 0.5);
        double v = measure(mid);
        if (v > target) {
            if (StopWhenSettled && Settled(lo, mid))
                return mid;
            lo = mid;
            continue;
        }
        double miss = target - v;
        if (miss < SearchTolerance || std::isnan(miss))
            return mid;
        if (StopWhenSettled && Settled(hi, mid))
            return mid;
        hi = mid;
    }
    return mid;
}

} // namespace

bool WaitProbabilityOutOfRange(double p)
{
    return !(p >= MinWaitProbability && p <= MaxWaitProbability);
}

template <bool StopWhenSettled>
double TrafficForWaitProbability(double p, double n)
{
    if (WaitProbabilityOutOfRange(p))
        return 0;
    double hi = n;
    double lo = (p * n) * 0.5;
    double mid = 0;
    for (int i = 0; i < SearchIterationCap; ++i) {
        mid = (hi + lo) * 0.5;
        double c = ErlangC(mid, n);
        if (c > p) {
            if (StopWhenSettled && Settled(hi, mid))
                return mid;
            hi = mid;
            continue;
        }
        double miss = p - c;
        if (miss < SearchTolerance || std::isnan(miss))
            return mid;
        if (StopWhenSettled && Settled(lo, mid))
            return mid;
        lo = mid;
    }
    return mid;
}

template <bool StopWhenSettled>
double LinesForWaitProbability(double p, double a)
{
    if (WaitProbabilityOutOfRange(p))
        return 0;
    return LinesBisection<StopWhenSettled>(p, a, [a](double n) { return ErlangC(a, n); });
}

template <bool StopWhenSettled>
double LinesForMeanWait(double wq, double a, double h)
{
    return LinesBisection<StopWhenSettled>(wq, a, [a, h](double n) { return MeanWait(a, n, h); });
}

template <bool StopWhenSettled>
double LinesForQueueLength(double lq, double a)
{
    return LinesBisection<StopWhenSettled>(lq, a, [a](double n) { return QueueLength(a, n); });
}

template <bool StopWhenSettled>
double LinesForWaitExceed(double p, double a, double h, double T)
{
    return LinesBisection<StopWhenSettled>(
        p, a, [a, h, T](double n) { return WaitExceedProbability(a, n, h, T); });
}

template double TrafficForWaitProbability<true>(double p, double n);
template double TrafficForWaitProbability<false>(double p, double n);
template double LinesForWaitProbability<true>(double p, double a);
template double LinesForWaitProbability<false>(double p, double a);
template double LinesForMeanWait<true>(double wq, double a, double h);
template double LinesForMeanWait<false>(double wq, double a, double h);
template double LinesForQueueLength<true>(double lq, double a);
template double LinesForQueueLength<false>(double lq, double a);
template double LinesForWaitExceed<true>(double p, double a, double h, double T);
template double LinesForWaitExceed<false>(double p, double a, double h, double T);

} // namespace erlangc
