#include "exterlangb/exterlangb.h"

#include <cmath>

#include "erlangb/erlangb.h"

namespace exterlangb {

using erlangb::Float32;

namespace {
// ExtendedErlangB ends once the fresh part of A agrees with a this closely,
// relative to a.
constexpr float SettledTraffic = 1e-10f;
} // namespace

float WholeLines(double x)
{
    return Float32(std::floor(x) + 0.0);
}

template <bool StopWhenSettled>
ExtendedBlockingSteps<StopWhenSettled>::ExtendedBlockingSteps(double a, double r)
    : a_(a), r_(r), hi_(Float32(2 * a)), lo_(Float32(a))
{}

template <bool StopWhenSettled>
bool ExtendedBlockingSteps<StopWhenSettled>::Next(float& total)
{
    if (ended_ || iteration_ == erlangb::SearchIterationCap)
        return false;
    mid_ = (lo_ + hi_) * 0.5f;
    total = mid_;
    return true;
}

template <bool StopWhenSettled>
void ExtendedBlockingSteps<StopWhenSettled>::Take(double blocking)
{
    ++iteration_;
    blocking_ = blocking;
    double fresh = mid_ * (1 - r_ * blocking);
    if (fresh > a_) {
        if (StopWhenSettled && erlangb::Settled(hi_, mid_))
            ended_ = true;
        hi_ = mid_;
        return;
    }
    double mismatch = std::fabs(a_ - fresh) / a_;
    if (mismatch < SettledTraffic || std::isnan(mismatch) ||
        (StopWhenSettled && erlangb::Settled(lo_, mid_)))
        ended_ = true;
    lo_ = mid_;
}

template <bool StopWhenSettled>
double ExtendedErlangB(double a, double n, double r)
{
    ExtendedBlockingSteps<StopWhenSettled> steps(a, r);
    for (float total = 0; steps.Next(total);)
        steps.Take(erlangb::ErlangB(total, n));
    return steps.Result();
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

template class ExtendedBlockingSteps<true>;
template class ExtendedBlockingSteps<false>;
template double ExtendedErlangB<true>(double a, double n, double r);
template double ExtendedErlangB<false>(double a, double n, double r);
template double ExtendedLinesForBlocking<true>(double t, double a, double r);
template double ExtendedLinesForBlocking<false>(double t, double a, double r);
template double ExtendedTrafficForBlocking<true>(double t, double n, double r);
template double ExtendedTrafficForBlocking<false>(double t, double n, double r);

} // namespace exterlangb
