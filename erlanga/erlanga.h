// Erlang A (M/M/n+M): a call centre of n agents, Poisson arrivals, an
// exponential handling time of mean aht and an exponential patience of mean
// `patience`. A caller who finds every agent busy queues (first come, first
// served) and leaves once he has waited longer than his patience. With
// patience +infinity this is Erlang C, with patience 0 Erlang B.
//
// Notation: λ calls per second, μ = 1/aht, θ = 1/patience, a = λ/μ erlangs,
// T the service-level threshold in seconds. Probabilities, service levels
// and occupancy are fractions, times in seconds.
//
// Pure functions of doubles: no state, no reports. Inputs outside the
// domain give NaN results.
#pragma once

#include <cstdint>
#include <limits>

namespace erlanga {

// The domain. Agents are whole numbers; patience may also be 0 or
// +infinity.
constexpr double MaxTraffic = 100000; // a, erlangs (0 allowed)
constexpr double MaxAgents = 1000000; // n, from 1
constexpr double MinHandlingTime = 1; // aht, s
constexpr double MaxHandlingTime = 86400;
constexpr double MinPatience = 0.1; // s, besides 0 and +infinity
constexpr double MaxPatience = 1e9;
constexpr double MaxThreshold = 86400; // T, s, from 0

// InDomain: whether Evaluate accepts these inputs (NaN is never accepted).
bool InDomain(double a, double n, double aht, double patience, double T);

// The five service levels, each defined here once. "Within T" counts a
// wait of exactly T.
enum class ServiceLevel {
    Sl,              // answered within T / offered: abandons count as failures
    SlAnswered,      // answered within T / answered
    SlWait,          // callers whose wait ends (answered or abandoned) within T / offered
    SlVirtual,       // P(a caller with unlimited patience would wait at most T)
    SlShortExcluded, // answered within T / (offered − abandoned within T)
};

// The service level without short abandons (slShortExcluded), as many
// centres count it: callers who hang up within T leave the denominator.
// One not answered within T has either abandoned within T or still waits
// at T, so
//   slShortExcluded = sl / (sl + P(wait > T)) = sl / (1 − (slWait − sl)),
// and sl ≤ slShortExcluded ≤ slAnswered (the answered are those answered
// within T and some of those who still wait at T).
// Domain and odd inputs: Evaluate's. Limits: patience 0 gives 1 (who
// would wait leaves at once, within any T), patience +infinity gives sl
// (nobody abandons), T = 0 gives sl with any other patience (none ends at
// 0), a = 0 gives 1. Accuracy: Evaluate's; against the 60-digit references
// within a relative 1e-13, and a value far below 1 to an absolute 1e-15,
// as sl, whose numerator it shares.

// The measures of one group of agents.
struct Measures {
    double waitProbability;    // P(W > 0): the caller finds every agent busy
    double abandonProbability; // P(Ab)
    double answeredWait;       // ASA: the mean wait of answered callers, 0 included
    double meanWait;           // the mean wait of all callers, abandoned ones included
    double queue;              // the mean number of callers waiting
    double sl;                 // the service levels, as ServiceLevel names them
    double slAnswered;
    double slWait;
    double slVirtual;
    double slShortExcluded;
    double occupancy; // the mean share of busy agents: a (1 − P(Ab)) / n
};

// ServiceLevelOf: the member of `m` that `level` names; NaN for a value
// that names none of the five.
double ServiceLevelOf(const Measures& m, ServiceLevel level);

// Evaluate: the measures of n agents offered a erlangs.
//
// Exact closed forms (see erlanga.cpp): the Erlang B sum of the states
// below n, and integrals of the density of the virtual wait, taken by
// Gauss–Legendre panels sized to the density (some 100 nodes). Against
// 60-digit references across the domain every measure is within a relative
// 1e-12 (absolute 1e-15 for a fraction), in practice 1e-13, with two
// exceptions that no double computation escapes:
// - a service level whose virtual wait is a narrow peak at T (patient
//   callers in overload, waiting about T) moves by about
//   1e-16·(T/patience)·√(n·patience/aht) of itself when T moves by one unit
//   in the last place; the worst in the domain (a day's patience and T,
//   aht 1 s, a = e·n with n = 36788) is 1e-11, and held to that;
// - values below the smallest normal double (2.2e−308) lose digits, and
//   come out as 0 below the subnormals.
//
// Limits, as the formulas give them:
// - patience +infinity: Erlang C; for a ≥ n the queue is unstable and
//   P(W > 0) = 1, P(Ab) = 0, the waits and the queue +infinity, every
//   service level 0 and occupancy 1;
// - patience 0: callers who find every agent busy leave at once: P(W > 0) =
//   P(Ab) = ErlangB(a, n), the waits and the queue 0, sl = 1 − P(Ab),
//   slAnswered = slWait = 1, slVirtual = 1 − P(Ab)·e^(−nμT) (a caller who
//   would wait waits for the first of n services);
// - a = 0: P(W > 0) = P(Ab) = 0, no waits, every service level 1,
//   occupancy 0.
// Occupancy is held to at most 1 against rounding.
//
// Odd inputs: outside InDomain every member is NaN.
Measures Evaluate(double a, double n, double aht, double patience, double T);

// ---- Staffing --------------------------------------------------------------

// A target that is not given.
constexpr double NoTarget = std::numeric_limits<double>::quiet_NaN();

// The targets of a staffing search; NoTarget leaves one out, at least one
// must be given.
struct Targets {
    ServiceLevel level = ServiceLevel::Sl;
    double sl = NoTarget;           // the chosen service level at least this
    double abandon = NoTarget;      // P(Ab) at most
    double answeredWait = NoTarget; // ASA at most, s
    double occupancy = NoTarget;    // occupancy at most
};

// Meets: whether `m` meets every target given in `t` (a NaN measure meets
// no target set on it). A queue that grows without end (patience
// +infinity, a ≥ n, its waits infinite) meets no target, nor an empty set
// of them: without abandonment every target needs n > a.
bool Meets(const Measures& m, const Targets& t);

// The count AgentsFor returns when no count up to MaxAgents meets the
// targets.
constexpr double NoAgents = 0;

// AgentsFor: the fewest agents whose measures meet every target, for a
// erlangs, handling time aht, patience and threshold T as in Evaluate.
//
// Every measure a target names is monotone in n (P(Ab), ASA and occupancy
// fall, the service levels rise; checked over a grid in the tests), so the
// counts that meet the targets are n* and above: an exponential search from
// a, in steps of √a/2 doubling, brackets n*, a bisection finds it.
//
// Odd inputs: NoAgents when no count up to MaxAgents meets the targets
// (without abandonment every target needs n > a); NaN when the
// inputs are outside InDomain (with n = 1) or no target is given.
double AgentsFor(double a, double aht, double patience, double T, const Targets& targets);

// Shrinkage is read in whole parts of ShrinkageParts (billionths), so that
// a typed 20 % divides exactly: the double nearest 0.2 lies above it, and 80
// agents would otherwise need 101 scheduled.
constexpr std::int64_t ShrinkageParts = 1000000000;

// Scheduled: the agents to schedule so that `agents` remain after the
// share `shrinkage` (absence, breaks, training) is lost:
// ⌈agents / (1 − shrinkage)⌉, with shrinkage rounded to the nearest whole
// number q of billionths (halves away from 0) and the ceiling taken exactly
// as ⌈agents·10⁹ / (10⁹ − q)⌉ in 64-bit integers: ⌈80 / (1 − 0.2)⌉ = 100,
// ⌈10 / (1 − 0.2)⌉ = 13.
//
// Domain: agents whole in 0 … MaxAgents, shrinkage ≥ 0 with q < 10⁹.
// Odd inputs: NaN outside the domain.
double Scheduled(double agents, double shrinkage);

} // namespace erlanga
