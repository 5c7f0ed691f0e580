// The Erlang C measures of a waiting system: calls that find all n lines
// busy wait in an unlimited queue, offered traffic a in erlangs.
//
// Pure functions of doubles: they keep no state and never fail. Arguments
// outside the proper domain give the fixed values stated below, and the
// sizing searches rely on them (1 and UnboundedValue for a >= n).
#pragma once

namespace erlangc {

// ErlangC stops adding terms after the first one below this floor.
constexpr double TermFloor = 1e-10;

// ErlangC gives 0 as soon as its running sum exceeds this ceiling.
constexpr double SumCeiling = 1 / TermFloor;

// QueueLength and MeanWait when the queue grows without bound (a >= n).
constexpr double UnboundedValue = 9.9999999e+30;

// ErlangC: the probability P(>0) that a call has to wait, a fraction.
//
// Domain: 0 < a < n; n need not be whole.
// a >= n gives 1; a = 0 (or a not a number) with a < n gives 0. Gives
// exactly 0 once the sum of term ratios passes SumCeiling, where the true
// value lies below about 1e-10 * n / (n - a). a < 0 or n <= 0 with a < n pass
// no guard: the sum runs in plain IEEE arithmetic, and infinities and NaNs
// flow into the result.
double ErlangC(double a, double n);

// QueueLength: the mean number of waiting calls Lq.
//
// Domain: a < n. a >= n gives UnboundedValue; a = 0 < n gives 0.
double QueueLength(double a, double n);

// MeanWait: the mean waiting time Wq over all calls, in the unit of the mean
// holding time h.
//
// Domain: a < n. a >= n gives UnboundedValue; a = 0 or h = 0 gives 0.
double MeanWait(double a, double n, double h);

// WaitExceedProbability: the probability P(>T) that a call waits longer than
// T, with T in the unit of h: ErlangC(a, n) * e^(-(n - a) T / h).
//
// Domain: a < n, h > 0, T >= 0. h = 0 (or h not a number) gives ErlangC(a,
// n). a is not tested against n: for a >= n and T/h >= 0 the result is at
// least 1.
double WaitExceedProbability(double a, double n, double h, double T);

} // namespace erlangc
