// What the commands of the extended Erlang B page compute, as searches of
// Erlang B blockings (erlangb/erlangb_lanes.h), which run alone or side by
// side with the same digits.
#pragma once

#include <optional>

#include "erlangb/erlangb.h"
#include "erlangb/erlangb_lanes.h"
#include "exterlangb/exterlangb.h"

namespace exterlangb {

// ExtendedBlockingCommand: ExtendedErlangB(a, n, r).
class ExtendedBlockingSearch {
public:
    ExtendedBlockingSearch(double a, double n, double r) : n_(n), steps_(a, r) {}

    bool Next(double& a, double& n)
    {
        float total = 0;
        if (!steps_.Next(total))
            return false;
        a = total;
        n = n_;
        return true;
    }
    void Take(double blocking) { steps_.Take(blocking); }

    double Blocking() const { return steps_.Result(); }

private:
    double n_;
    ExtendedBlockingSteps<true> steps_;
};

// A search for a traffic or a line count whose every trial is judged by the
// extended blocking there: the bisection `Outer` gives the trials, each
// trial's ExtendedErlangB runs as a search of its own, and once the value
// is found (held as a 32-bit float) so does the extended blocking at it
// (held as a 32-bit float too). `fixed` is the lines for a traffic search,
// the traffic for a lines search.
template <typename Outer, bool TrialIsTraffic>
class ExtendedSearch {
public:
    ExtendedSearch(Outer outer, double fixed, double r) : outer_(outer), fixed_(fixed), r_(r) {}

    bool Next(double& a, double& n)
    {
        for (;;) {
            if (inner_ && inner_->Next(a, n))
                return true;
            if (inner_) {
                double blocking = inner_->Blocking();
                inner_.reset();
                if (found_) {
                    blocking_ = erlangb::Float32(blocking);
                    return false;
                }
                outer_.Take(blocking);
            } else if (found_) {
                return false;
            }
            float trial = 0;
            if (outer_.Next(trial)) {
                inner_.emplace(At(trial));
                continue;
            }
            found_ = true;
            value_ = erlangb::Float32(outer_.Result());
            inner_.emplace(At(value_));
        }
    }
    void Take(double blocking) { inner_->Take(blocking); }

    float Value() const { return value_; }
    float Blocking() const { return blocking_; }

private:
    ExtendedBlockingSearch At(float trial) const
    {
        return TrialIsTraffic ? ExtendedBlockingSearch(trial, fixed_, r_)
                              : ExtendedBlockingSearch(fixed_, trial, r_);
    }

    Outer outer_;
    double fixed_;
    double r_;
    std::optional<ExtendedBlockingSearch> inner_;
    bool found_ = false;
    float value_ = 0;
    float blocking_ = 0;
};

// ExtendedTrafficCommand: ExtendedTrafficForBlocking(t, n, r) and the
// extended blocking there; t must be in range.
using ExtendedTrafficSearch = ExtendedSearch<erlangb::TrafficSteps<true>, true>;
inline ExtendedTrafficSearch MakeExtendedTrafficSearch(double t, double n, double r)
{
    return ExtendedTrafficSearch(erlangb::TrafficSteps<true>(t, n), n, r);
}

// ExtendedLinesCommand: ExtendedLinesForBlocking(t, a, r) and the extended
// blocking there; t must be in range.
using ExtendedLinesSearch = ExtendedSearch<erlangb::LinesSteps<true, float (*)(double)>, false>;
inline ExtendedLinesSearch MakeExtendedLinesSearch(double t, double a, double r)
{
    return ExtendedLinesSearch(
        erlangb::LinesSteps<true, float (*)(double)>(t, WholeLines(10 * a), WholeLines), a, r);
}

} // namespace exterlangb
