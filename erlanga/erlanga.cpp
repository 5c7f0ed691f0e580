#include "erlanga/erlanga.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "erlanga/elementary.h"
#include "erlanga/loss_sum.h"

// The model, and where the formulas come from.
//
// States k = 0, 1, … callers in the system; births at λ; deaths at kμ up to
// n and nμ + jθ at n + j. In scaled time (v = θt) put x = nμ/θ, s = λ/θ.
// Then π_{n+j} = πₙ·tⱼ with tⱼ = sʲ / ((x+1)…(x+j)), and below n the Erlang
// B states: Σ_{k<n} πₖ = πₙ·R, R = 1/ErlangB(a, n) − 1.
//
// A caller who finds j waiting (arrivals see time averages) would wait
// Vⱼ = Σᵢ₌₀ʲ Exp(x + i) in scaled time: the queue ahead of him shrinks by
// services and abandons, whatever his own patience. He is served if his
// patience outlasts Vⱼ, with probability E[e^−Vⱼ] = x/(x+j+1). Partial
// fractions of Vⱼ's tail, summed over j with the weights tⱼ (Σ sʲ/j! is
// e^s), give the density of the virtual wait over the callers who wait:
//   f(v) = x·e^φ(v),  φ(v) = −xv + s(1 − e^−v),  v > 0,
// with ∫₀^∞ f = Σⱼ tⱼ = A(x, s) = ₁F₁(1; x+1; s) and ∫ᵤ^∞ f = e^φ(u)·A(x, s·e^−u)
// (the series pair that textbooks write). So, with D = R + ∫f = 1/πₙ:
//   P(W > 0) = ∫f / D,   P(Ab) = ∫(1 − e^−v)·f / D,
//   P(served, waited) = ∫e^−v·f / D,   θ·E[W; served] = ∫v·e^−v·f / D,
//   Lq = s·P(Ab) (abandons leave at θLq = λ·P(Ab)), mean wait Lq / λ,
// and the service levels split the integrals at u = θT:
//   P(served, V ≤ T) = R/D + ∫₀ᵘ e^−v·f / D,   P(V > T) = ∫ᵤ^∞ f / D,
//   P(wait ends after T) = e^−u·∫ᵤ^∞ f / D  (his patience too outlasts T),
// and the callers who do not abandon within T are those answered within T
// and those still waiting at T:
//   slShortExcluded = (R + ∫₀ᵘ e^−v·f) / (R + ∫₀ᵘ e^−v·f + e^−u·∫ᵤ^∞ f).
// Each measure is then a ratio of sums of positive terms: no difference of
// close numbers anywhere.
//
// Why integrals and not the series: the series needs O(√s) terms near its
// peak (some 10⁷ for the most patient callers) and, when s ≫ x, exponents of
// the size of s that cancel between A(x, s) and A(x, s·e^−u). Taken relative
// to its mode, log f is a concave function of the offset t from the mode,
//   φ(mode + t) − φ(mode) = −d·t − c·g(t),   g(t) = e^−t − 1 + t,
// with (d, c) = (x − s, s) and the mode at 0 when s ≤ x, (0, x) and the mode
// at ln(s/x) = ln(a/n) otherwise; d = (n − a)·patience/aht keeps the
// balance of load and agents exact near a = n. Gauss–Legendre panels, each
// spanning a fall of about PanelDrop in log f, cover it in some 100 nodes.

namespace erlanga {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// ---- g(t) = e^−t − 1 + t -----------------------------------------------------

// Up to this |t| g is summed from its Taylor series (t + expm1(−t) would
// lose digits to the cancellation), to the power RemainderTerms (odd, for
// the two chains below): the next term is below 10⁻¹⁷ of g.
constexpr double RemainderSeriesEnd = 0.5;
constexpr int RemainderTerms = 15;

// 1/k! for k = 0 … RemainderTerms.
constexpr std::array<double, RemainderTerms + 1> InverseFactorials = [] {
    std::array<double, RemainderTerms + 1> table{};
    double f = 1;
    for (int k = 0; k <= RemainderTerms; ++k) {
        if (k > 0)
            f = f / k;
        table[k] = f;
    }
    return table;
}();

// ExpRemainder: g(t) = e^−t − 1 + t ≥ 0, for any t.
double ExpRemainder(double t)
{
    if (std::fabs(t) > RemainderSeriesEnd)
        return t + ExpM1(-t);
    // Σₖ₌₂ (−t)ᵏ/k! = t²·(even(t²) − t·odd(t²)): two Horner chains the
    // processor runs side by side.
    double y = t * t;
    double even = 0;
    double odd = 0;
    for (int k = RemainderTerms - 1; k >= 2; k -= 2) {
        even = even * y + InverseFactorials[k];
        odd = odd * y + InverseFactorials[k + 1];
    }
    return y * (even - t * odd);
}

// ---- The integrals of the virtual-wait density ------------------------------

// Gauss–Legendre on [−1, 1], 16 nodes: the positive roots of the Legendre
// polynomial P₁₆ and their weights, each the double nearest.
constexpr double LegendreNodes[8] = {
    9.8940093499164993e-1, 9.4457502307323258e-1, 8.6563120238783174e-1, 7.5540440835500303e-1,
    6.1787624440264375e-1, 4.5801677765722739e-1, 2.8160355077925891e-1, 9.501250983763744e-2};
constexpr double LegendreWeights[8] = {
    2.7152459411754095e-2, 6.2253523938647893e-2, 9.5158511682492785e-2, 1.2462897125553387e-1,
    1.4959598881657673e-1, 1.6915651939500254e-1, 1.8260341504492359e-1, 1.894506104550685e-1};

// ln 2. Below this v, e^−v is above 1/2 and 1 − e^−v the smaller of the two.
constexpr double HalfLife = 0.6931471805599453;

// log f falls by about this much across a panel: the 16-node rule then
// integrates e^−(PanelDrop·τ) and e^−(PanelDrop·τ²), τ in [0, 1], to about
// 10⁻¹⁷ of the integral. A panel whose fall turns out more than
// PanelDropLimit is halved, and so is one below the mode wider than
// HalfLife: there the curvature of log f grows like e^−t, and the rule loses
// digits on a panel across which the slope grows much more than the fall
// (a fall of 10 over which the slope grows e^8-fold costs some 10⁻⁹).
constexpr double PanelDrop = 10;
constexpr double PanelDropLimit = 11;

// The integration ends where f has fallen to e^−DensityEnd (about 8e−20) of
// its mode; below the mode (where the weight e^−v grows) that much beyond
// the growth of the weight.
constexpr double DensityEnd = 44;

// The integrals of f with the weights the measures need, in units of the
// mode's value x·e^φ(mode).
struct Integrals {
    double f = 0;   // ∫ f
    double ef = 0;  // ∫ e^−v·f
    double rf = 0;  // ∫ (1 − e^−v)·f
    double vef = 0; // ∫ v·e^−v·f
};

// log f about its mode: −d·t − c·g(t) at t = v − mode.
struct Density {
    double mode;
    double d;
    double c;

    double Exponent(double t) const { return -d * t - c * ExpRemainder(t); }
    // |d/dt| and |d²/dt²| of the exponent.
    double Slope(double t) const { return std::fabs(d - c * ExpM1(-t)); }
    double Curvature(double t) const { return c * Exp(-t); }
};

// Adds the integrals over the panel [ta, tb] (offsets from the mode).
void AddPanel(const Density& density, double ta, double tb, Integrals& sums)
{
    double mid = (ta + tb) * 0.5;
    double half = (tb - ta) * 0.5;
    auto add = [&](double t, double weight) {
        double v = density.mode + t;
        // e^−v and 1 − e^−v, each from the function that keeps its digits.
        double e = 0;
        double rest = 0;
        if (v < HalfLife) {
            rest = -ExpM1(-v);
            e = 1 - rest;
        } else {
            e = Exp(-v);
            rest = 1 - e;
        }
        double f = weight * Exp(density.Exponent(t));
        sums.f = sums.f + f;
        sums.ef = sums.ef + f * e;
        sums.rf = sums.rf + f * rest;
        sums.vef = sums.vef + f * e * v;
    };
    for (int i = 0; i < 8; ++i) {
        add(mid - half * LegendreNodes[i], half * LegendreWeights[i]);
        add(mid + half * LegendreNodes[i], half * LegendreWeights[i]);
    }
}

// Walks from the mode in `direction` (+1 or −1) panel by panel until f is
// negligible or the offset `end` (the boundary v = 0) is reached, adding
// each panel to `below` or `above` the split offset `split`.
void Walk(const Density& density, double direction, double end, double split, Integrals& below,
          Integrals& above)
{
    double t = 0;
    double drop = 0;
    for (;;) {
        // Above the mode the weights e^−v fall with slope 1 until they no
        // longer matter; below it they rise.
        bool weighted = direction < 0 || t < DensityEnd;
        double slope = density.Slope(t) + (weighted ? 1 : 0);
        double curvature = density.Curvature(t);
        // The step of the quadratic model slope·h + curvature·h²/2 = PanelDrop.
        double h = 2 * PanelDrop / (slope + std::sqrt(slope * slope + 2 * curvature * PanelDrop));
        double next = 0;
        double nextDrop = 0;
        for (;;) {
            next = t + direction * h;
            if ((next - end) * direction > 0)
                next = end;
            if ((split - t) * direction > 0 && (next - split) * direction > 0)
                next = split;
            nextDrop = -density.Exponent(next);
            bool tooWide = direction < 0 && std::fabs(next - t) > HalfLife;
            if (nextDrop - drop <= PanelDropLimit && !tooWide)
                break;
            h = h * 0.5;
        }
        double ta = direction > 0 ? t : next;
        double tb = direction > 0 ? next : t;
        AddPanel(density, ta, tb, tb <= split ? below : above);
        t = next;
        drop = nextDrop;
        double growth = direction < 0 ? -t : 0;
        if (t == end || drop > DensityEnd + growth)
            return;
    }
}

// The measures from the sum R of the states below n and the integrals of f
// (below and above the threshold), all in one unit.
Measures FromIntegrals(double R, const Integrals& below, const Integrals& above, double rho,
                       double s, double patience, double u)
{
    // Every numerator is summed as its denominator is, from terms no larger,
    // so that no ratio of a part to its whole rounds above 1.
    double f = below.f + above.f;
    double D = (R + below.f) + above.f;
    double served = (R + below.ef) + above.ef;
    Measures m;
    m.waitProbability = f / D;
    m.abandonProbability = (below.rf + above.rf) / D;
    m.answeredWait = patience * (below.vef + above.vef) / served;
    m.meanWait = patience * m.abandonProbability;
    m.queue = s * m.abandonProbability;
    m.sl = (R + below.ef) / D;
    m.slAnswered = (R + below.ef) / served;
    m.slWait = ((R + below.f) - ExpM1(-u) * above.f) / D;
    m.slVirtual = (R + below.f) / D;
    m.slShortExcluded = (R + below.ef) / ((R + below.ef) + Exp(-u) * above.f);
    // At most 1 in the model (n busy agents at most); in heavy overload the
    // product can round a few units above it.
    m.occupancy = std::fmin(rho * served / D, 1);
    return m;
}

Integrals Scaled(Integrals sums, double factor)
{
    sums.f = sums.f * factor;
    sums.ef = sums.ef * factor;
    sums.rf = sums.rf * factor;
    sums.vef = sums.vef * factor;
    return sums;
}

// Erlang A proper: 0 < patience < +infinity, a > 0. R = states.mantissa ·
// 2^states.exponent.
Measures AbandonMeasures(ScaledValue states, double a, double n, double aht, double patience,
                         double T)
{
    double k = patience / aht;
    double x = n * k;
    double s = a * k;
    double u = T / patience;
    Density density;
    double modeExponent = 0; // φ(mode)
    if (a > n) {
        density.mode = Log1p((a - n) / n);
        density.d = 0;
        density.c = x;
        modeExponent = x * ExpRemainder(-density.mode);
    } else {
        density.mode = 0;
        density.d = (n - a) * k;
        density.c = s;
    }
    Integrals below;
    Integrals above;
    double split = u - density.mode;
    Walk(density, 1, Infinity, split, below, above);
    if (density.mode > 0)
        Walk(density, -1, -density.mode, split, below, above);

    // One unit for R and the integrals: the larger of R's and the mode's
    // x·e^φ(mode). Only one of them can be large: R below the load, the
    // mode above it.
    double R = states.mantissa;
    if (states.exponent > 0) {
        double factor = std::ldexp(x, -states.exponent);
        below = Scaled(below, factor);
        above = Scaled(above, factor);
    } else {
        R = R / (x * Exp(modeExponent));
    }
    return FromIntegrals(R, below, above, a / n, s, patience, u);
}

// Patience 0: Erlang B.
Measures LossMeasures(ScaledValue states, double a, double n, double aht, double T)
{
    double R = states.mantissa;
    double blocked = std::ldexp(1.0, -states.exponent);
    double D = R + blocked;
    Measures m;
    m.waitProbability = blocked / D;
    m.abandonProbability = m.waitProbability;
    m.answeredWait = 0;
    m.meanWait = 0;
    m.queue = 0;
    m.sl = R / D;
    m.slAnswered = 1;
    m.slWait = 1;
    m.slVirtual = (R - blocked * ExpM1(-n * T / aht)) / D;
    m.slShortExcluded = 1;
    m.occupancy = std::fmin(a / n * R / D, 1); // as in FromIntegrals
    return m;
}

// Patience +infinity: Erlang C.
Measures WaitingMeasures(ScaledValue states, double a, double n, double aht, double T)
{
    if (a >= n)
        return {1, 0, Infinity, Infinity, Infinity, 0, 0, 0, 0, 0, 1};
    double R = states.mantissa;
    double waiting = std::ldexp(n / (n - a), -states.exponent); // Σⱼ (a/n)ʲ
    double D = R + waiting;
    Measures m;
    m.waitProbability = waiting / D;
    m.abandonProbability = 0;
    m.meanWait = m.waitProbability * aht / (n - a);
    m.answeredWait = m.meanWait;
    m.queue = m.waitProbability * a / (n - a);
    m.sl = (R - waiting * ExpM1(-(n - a) * T / aht)) / D;
    m.slAnswered = m.sl;
    m.slWait = m.sl;
    m.slVirtual = m.sl;
    m.slShortExcluded = m.sl;
    m.occupancy = a / n;
    return m;
}

bool Given(double target)
{
    return !std::isnan(target);
}

} // namespace

bool InDomain(double a, double n, double aht, double patience, double T)
{
    bool patienceInRange = patience == 0 || patience == Infinity ||
                           (patience >= MinPatience && patience <= MaxPatience);
    return a >= 0 && a <= MaxTraffic && n >= 1 && n <= MaxAgents && n == std::floor(n) &&
           aht >= MinHandlingTime && aht <= MaxHandlingTime && patienceInRange && T >= 0 &&
           T <= MaxThreshold;
}

double ServiceLevelOf(const Measures& m, ServiceLevel level)
{
    switch (level) {
    case ServiceLevel::Sl: return m.sl;
    case ServiceLevel::SlAnswered: return m.slAnswered;
    case ServiceLevel::SlWait: return m.slWait;
    case ServiceLevel::SlVirtual: return m.slVirtual;
    case ServiceLevel::SlShortExcluded: return m.slShortExcluded;
    }
    return NaN;
}

Measures Evaluate(double a, double n, double aht, double patience, double T)
{
    if (!InDomain(a, n, aht, patience, T))
        return {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN};
    if (a == 0)
        return {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0};
    ScaledValue states = LossSum(n, [a](double) { return a; });
    if (patience == 0)
        return LossMeasures(states, a, n, aht, T);
    if (patience == Infinity)
        return WaitingMeasures(states, a, n, aht, T);
    return AbandonMeasures(states, a, n, aht, patience, T);
}

bool Meets(const Measures& m, const Targets& t)
{
    // A queue that grows without end (its waits infinite) is no answer
    // whatever its P(Ab) and occupancy.
    if (m.queue == Infinity)
        return false;
    return (!Given(t.sl) || ServiceLevelOf(m, t.level) >= t.sl) &&
           (!Given(t.abandon) || m.abandonProbability <= t.abandon) &&
           (!Given(t.answeredWait) || m.answeredWait <= t.answeredWait) &&
           (!Given(t.occupancy) || m.occupancy <= t.occupancy);
}

double AgentsFor(double a, double aht, double patience, double T, const Targets& targets)
{
    bool anyTarget = Given(targets.sl) || Given(targets.abandon) || Given(targets.answeredWait) ||
                     Given(targets.occupancy);
    if (!anyTarget || !InDomain(a, 1, aht, patience, T))
        return NaN;
    auto meets = [&](double n) { return Meets(Evaluate(a, n, aht, patience, T), targets); };

    // Invariant: hi meets the targets, lo does not (lo = 0 stands for "no
    // count below hi"). The counts that meet typical targets lie within a
    // few √a of a.
    double hi = std::fmax(std::ceil(a), 1);
    double firstStep = std::fmax(std::floor(std::sqrt(a) * 0.5), 1);
    double lo = 0;
    if (meets(hi)) {
        for (double step = firstStep; hi > 1; step = step * 2) {
            double trial = std::fmax(hi - step, 1);
            if (!meets(trial)) {
                lo = trial;
                break;
            }
            hi = trial;
        }
    } else {
        lo = hi;
        for (double step = firstStep;; step = step * 2) {
            if (lo == MaxAgents)
                return NoAgents;
            double trial = std::fmin(lo + step, MaxAgents);
            if (meets(trial)) {
                hi = trial;
                break;
            }
            lo = trial;
        }
    }
    while (hi - lo > 1) {
        double mid = std::floor((lo + hi) * 0.5);
        if (meets(mid))
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

double Scheduled(double agents, double shrinkage)
{
    if (!(agents >= 0 && agents <= MaxAgents && agents == std::floor(agents)))
        return NaN;
    // The product stays below 10⁹ here, so the conversion is defined.
    if (!(shrinkage >= 0 && shrinkage < 1))
        return NaN;
    std::int64_t lost = std::llround(shrinkage * static_cast<double>(ShrinkageParts));
    if (lost >= ShrinkageParts)
        return NaN;
    std::int64_t kept = ShrinkageParts - lost;
    std::int64_t whole = static_cast<std::int64_t>(agents) * ShrinkageParts;
    return static_cast<double>((whole + kept - 1) / kept);
}

} // namespace erlanga
