#include "erlangc/erlangc_search.h"

#include <cmath>

#include "erlangc/erlangc.h"

namespace {

// The bisection of the lines searches: measure(m) is the measure at m lines,
// target the value it has to reach.
//
// A trial count is the floor of the bracket's midpoint. It is taken in
// double rather than through a 32-bit integer: the same whole number
// wherever the integer is defined (midpoints below 2^31, that is a below
// about 214748364.8 erlangs), and still a whole number for the larger
// traffic that the page accepts; a NaN midpoint stays NaN and ends the
// search on the not-a-number difference.
template <typename Measure>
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
            lo = mid;
            continue;
        }
        double miss = target - v;
        if (miss < SearchTolerance || std::isnan(miss))
            return mid;
        hi = mid;
    }
    return mid;
}

}  // namespace

bool WaitProbabilityOutOfRange(double p)
{
    return !(p >= MinWaitProbability && p <= MaxWaitProbability);
}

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
            hi = mid;
            continue;
        }
        double miss = p - c;
        if (miss < SearchTolerance || std::isnan(miss))
            return mid;
        lo = mid;
    }
    return mid;
}

double LinesForWaitProbability(double p, double a)
{
    if (WaitProbabilityOutOfRange(p))
        return 0;
    return LinesBisection(p, a, [a](double n) { return ErlangC(a, n); });
}

double LinesForMeanWait(double wq, double a, double h)
{
    return LinesBisection(wq, a, [a, h](double n) { return MeanWait(a, n, h); });
}

double LinesForQueueLength(double lq, double a)
{
    return LinesBisection(lq, a, [a](double n) { return QueueLength(a, n); });
}

double LinesForWaitExceed(double p, double a, double h, double T)
{
    return LinesBisection(p, a, [a, h, T](double n) { return WaitExceedProbability(a, n, h, T); });
}
