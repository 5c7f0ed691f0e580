// The Erlang C sizing searches: the traffic that n lines carry at a target
// probability of waiting, and the lines that a traffic a needs for a target
// P(>0), mean waiting time, mean queue length or P(>T).
//
// Bisections over the measures of erlangc.h, which fall as the lines grow
// and rise with the traffic. Pure functions of doubles: they keep no state,
// report nothing and always return a number; the callers show it as it is.
#pragma once

namespace erlangc {

// A search ends once the measure lies less than this below its target.
constexpr double SearchTolerance = 1e-7;

// Iterations of a bisection, counted 0 to 1000 and tested before each one;
// at the cap the last trial value is returned.
constexpr int SearchIterationCap = 1001;

// The targets of P(>0) that the two P(>0) searches accept, inclusive.
constexpr double MinWaitProbability = 0.0001;
constexpr double MaxWaitProbability = 0.9999;

// A bisection keeps nothing from one iteration to the next but its bracket
// (lo, hi): the mid, its measure and the branch taken all follow from it.
// Once an iteration sets an end to the very value it had, bit for bit, the
// bracket stays as it was and every later iteration repeats this one up to
// the cap, which returns the same mid. With StopWhenSettled a search returns
// that mid at once; without it, it runs to the cap, the reference that the
// tests hold the early return to. The result is the same either way.

// Whether p lies outside MinWaitProbability .. MaxWaitProbability. A NaN
// target is out of range too: it names no probability, and a search for it
// would end on its first trial and show a meaningless count.
bool WaitProbabilityOutOfRange(double p);

// TrafficForWaitProbability: the traffic a at which n lines give P(>0)
// within SearchTolerance below the target p (a fraction).
//
// Bisects a from (p n) / 2 to n. p outside MinWaitProbability ..
// MaxWaitProbability gives 0. If the tolerance is never met (as for n < 0),
// the last trial after SearchIterationCap iterations or once the bracket has
// settled.
template <bool StopWhenSettled = true>
double TrafficForWaitProbability(double p, double n);

// The four lines searches share one bisection over whole line counts from a
// to 10 a. Each returns the upper end of the bracket, the smallest count
// found to meet the target, or a count whose measure lies within
// SearchTolerance below the target. A bracket narrower than 2 (a < 2/9,
// a = 0 included) gives 10 a at once, possibly fractional. A target that no
// count tried meets (a negative Wq or Lq, say) gives 10 a. a < 0 gives 10 a.
// StopWhenSettled as for TrafficForWaitProbability.

// LinesForWaitProbability: the lines that traffic a needs for ErlangC at
// most the target p (a fraction). p outside MinWaitProbability ..
// MaxWaitProbability gives 0.
template <bool StopWhenSettled = true>
double LinesForWaitProbability(double p, double a);

// LinesForMeanWait: the lines for MeanWait(a, n, h) at most the target Wq.
// A target of 0 gives the first count tried whose Wq is exactly 0.
template <bool StopWhenSettled = true>
double LinesForMeanWait(double wq, double a, double h);

// LinesForQueueLength: the lines for QueueLength(a, n) at most the target
// Lq. A target of 0 gives the first count tried whose Lq is exactly 0.
template <bool StopWhenSettled = true>
double LinesForQueueLength(double lq, double a);

// LinesForWaitExceed: the lines for WaitExceedProbability(a, n, h, T) at most
// the target p (a fraction); p is not range tested.
template <bool StopWhenSettled = true>
double LinesForWaitExceed(double p, double a, double h, double T);

} // namespace erlangc
