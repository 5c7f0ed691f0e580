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

// TrafficCommand: the traffic that `n` lines carry at the target blocking B
// (TrafficForBlocking, which B must be in range for), and the blocking at
// that traffic, both held as 32-bit floats.
class TrafficSearch {
public:
    TrafficSearch(double B, float n) : n_(n), steps_(B, n) {}

    bool Next(double& a, double& n)
    {
        float trial = 0;
        if (!found_ && steps_.Next(trial)) {
            a = trial;
            n = n_;
            return true;
        }
        if (found_)
            return false;
        found_ = true;
        traffic_ = Float32(steps_.Result());
        a = traffic_;
        n = n_;
        return true;
    }
    void Take(double blocking)
    {
        if (found_)
            blocking_ = Float32(blocking);
        else
            steps_.Take(blocking);
    }

    float Traffic() const { return traffic_; }
    float Blocking() const { return blocking_; }

private:
    float n_;
    TrafficSteps<true> steps_;
    bool found_ = false;
    float traffic_ = 0;
    float blocking_ = 0;
};

// LinesCommand: the lines that a traffic of `a` erlangs needs for the
// target blocking B (LinesForBlocking, which B must be in range for), and
// the blocking on those lines, both held as 32-bit floats.
class LinesSearch {
public:
    LinesSearch(double B, float a) : a_(a), steps_(B, LinesUpperStart(a), RoundToInteger) {}

    bool Next(double& a, double& n)
    {
        float trial = 0;
        if (!found_ && steps_.Next(trial)) {
            a = a_;
            n = trial;
            return true;
        }
        if (found_)
            return false;
        found_ = true;
        lines_ = Float32(steps_.Result());
        a = a_;
        n = lines_;
        return true;
    }
    void Take(double blocking)
    {
        if (found_)
            blocking_ = Float32(blocking);
        else
            steps_.Take(blocking);
    }

    float Lines() const { return lines_; }
    float Blocking() const { return blocking_; }

private:
    float a_;
    LinesSteps<true, double (*)(double)> steps_;
    bool found_ = false;
    float lines_ = 0;
    float blocking_ = 0;
};

} // namespace erlangb
