#include "erlangc/erlangc.h"

#include <cmath>

namespace erlangc {

double ErlangC(double a, double n)
{
    if (a >= n)
        return 1;
    if (!(a < 0 || a > 0))
        return 0;

    // sum = sum of (a^k / k!) / (a^n / n!) for k = n-1 down to 0, built from
    // the ratios of neighbouring terms: no factorial or power is formed.
    double term = n / a;
    double sum = term;
    for (double k = n - 1; k >= 1; k = k - 1) {
        term = (term * k) / a;
        sum = sum + term;
        if (term < TermFloor || std::isnan(term))
            break;
        if (sum > SumCeiling)
            return 0;
    }
    return 1 / (1 + sum * ((n - a) / n));
}

double QueueLength(double a, double n)
{
    if (a >= n)
        return UnboundedValue;
    return (ErlangC(a, n) * a) / (n - a);
}

double MeanWait(double a, double n, double h)
{
    if (a >= n)
        return UnboundedValue;
    return (ErlangC(a, n) * h) / (n - a);
}

double WaitExceedProbability(double a, double n, double h, double T)
{
    double c = ErlangC(a, n);
    if (!(h < 0 || h > 0))
        return c;
    double x = ((n - a) * -1 * T) / h;
    return c * std::exp(x);
}

} // namespace erlangc
