// Many Erlang B blockings side by side. ErlangB is one long chain of
// dependent steps (a multiply, two divisions, a rounding, a comparison per
// term), so one evaluation leaves the processor waiting on each division.
// Here several evaluations advance in lanes, a step of each in turn, so
// that the divisions of different ones overlap. Each lane runs
// BlockingRecursion, the very steps of ErlangB in the same order: every
// result is bit for bit ErlangB's.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "erlangb/erlangb.h"
#include "numtext/numtext.h"

namespace erlangb {

// The number of evaluations in flight at once.
constexpr std::size_t BlockingLanes = 8;

// SideBySide: runs `searches` to their ends, their blockings in lanes. A
// search is anything that asks for one blocking at a time:
//   bool Next(double& a, double& n);  // the next ErlangB(a, n) it needs, or false when done
//   void Take(double blocking);       // that blocking
// A search waits for each blocking before it asks for the next; a lane
// whose search is done takes the next search of the span.
template <typename Search>
void SideBySide(std::span<Search> searches)
{
    std::array<BlockingRecursion, BlockingLanes> lanes;
    std::array<Search*, BlockingLanes> owners{};
    std::size_t next = 0;
    // Gives lane `l` its search's next blocking, or a new search's first;
    // false when there is no more work for it.
    auto refill = [&](std::size_t l) {
        for (;;) {
            if (owners[l] != nullptr) {
                double a = 0, n = 0;
                if (owners[l]->Next(a, n)) {
                    lanes[l] = BlockingRecursion(a, n);
                    return true;
                }
                owners[l] = nullptr;
            }
            if (next == searches.size())
                return false;
            owners[l] = &searches[next++];
        }
    };
    std::size_t busy = 0;
    for (std::size_t l = 0; l < BlockingLanes; ++l)
        busy += refill(l);
    while (busy > 0) {
        for (std::size_t l = 0; l < BlockingLanes; ++l) {
            if (owners[l] == nullptr || lanes[l].Step())
                continue;
            owners[l]->Take(lanes[l].Blocking());
            if (!refill(l))
                --busy;
        }
    }
}

// RunAlone: runs `search` to its end, one ErlangB after the other.
template <typename Search>
void RunAlone(Search& search)
{
    double a = 0, n = 0;
    while (search.Next(a, n))
        search.Take(ErlangB(a, n));
}

// What the commands of the Erlang B page compute, as searches.

// BlockingCommand: ErlangB(a, n).
class BlockingSearch {
public:
    BlockingSearch(double a, double n) : a_(a), n_(n) {}

    bool Next(double& a, double& n)
    {
        if (asked_)
            return false;
        asked_ = true;
        a = a_;
        n = n_;
        return true;
    }
    void Take(double blocking) { blocking_ = blocking; }

    double Blocking() const { return blocking_; }

private:
    double a_;
    double n_;
    bool asked_ = false;
    double blocking_ = 0;
};

// TrafficCommand and LinesCommand: a bisection for one of ErlangB's
// arguments (the traffic when TrialIsTraffic, else the lines) with the other
// fixed, then the blocking at the value found, both held as 32-bit floats.
template <typename Steps, bool TrialIsTraffic>
class BisectionSearch {
public:
    BisectionSearch(Steps steps, float fixed) : steps_(steps), fixed_(fixed) {}

    bool Next(double& a, double& n)
    {
        float trial = 0;
        if (!found_ && steps_.Next(trial)) {
            Ask(trial, a, n);
            return true;
        }
        if (found_)
            return false;
        found_ = true;
        value_ = Float32(steps_.Result());
        Ask(value_, a, n);
        return true;
    }
    void Take(double blocking)
    {
        if (found_)
            blocking_ = Float32(blocking);
        else
            steps_.Take(blocking);
    }

    float Value() const { return value_; }
    float Blocking() const { return blocking_; }

private:
    void Ask(float trial, double& a, double& n) const
    {
        a = TrialIsTraffic ? trial : fixed_;
        n = TrialIsTraffic ? fixed_ : trial;
    }

    Steps steps_;
    float fixed_;
    bool found_ = false;
    float value_ = 0;
    float blocking_ = 0;
};

// TrafficCommand: TrafficForBlocking(B, n), which B must be in range for.
using TrafficSearch = BisectionSearch<TrafficSteps<true>, true>;
inline TrafficSearch MakeTrafficSearch(double B, float n)
{
    return TrafficSearch(TrafficSteps<true>(B, n), n);
}

// LinesCommand: LinesForBlocking(B, a), which B must be in range for.
using LinesSearch = BisectionSearch<LinesSteps<true, double (*)(double)>, false>;
inline LinesSearch MakeLinesSearch(double B, float a)
{
    return LinesSearch(LinesSteps<true, double (*)(double)>(B, LinesUpperStart(a), RoundToInteger),
                       a);
}

} // namespace erlangb
