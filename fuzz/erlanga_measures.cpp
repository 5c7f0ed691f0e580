// Any bytes as an Erlang A group and its staffing targets, spread over the
// whole domain (each piece of the input a dial; a short input reads zeros):
// every measure must be a number of its kind, the service levels must keep
// their order, and the staffing search must return a count that meets the
// targets with one agent fewer failing them. Then the same for an Engset
// group and its lines search.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "engset/engset.h"
#include "erlanga/erlanga.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Rounding may put a service level a few units in the last place out of
// its order.
constexpr double OrderSlack = 1e-14;

// The inputs of the check under way, for its report.
char InputText[256];

void Check(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "check failed: %s: %s\n", what, InputText);
    std::abort();
}

// The input, 16 bits at a time.
class Dials {
public:
    Dials(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // In [0, 1].
    double Fraction()
    {
        unsigned value = 0;
        for (int i = 0; i < 2; ++i) {
            value = value * 256 + (at_ < size_ ? data_[at_] : 0);
            ++at_;
        }
        return value / 65535.0;
    }

    // From lo to hi, evenly in the logarithm.
    double Between(double lo, double hi) { return lo * std::pow(hi / lo, Fraction()); }

    // Whether a one-in-`odds` choice is taken.
    bool OneIn(int odds) { return Fraction() * odds < 1; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool IsFraction(double v)
{
    return v >= 0 && v <= 1;
}

void CheckMeasures(const erlanga::Measures& m, double a, double n, double patience, bool unstable)
{
    Check(IsFraction(m.waitProbability), "P(W > 0) in [0, 1]");
    Check(IsFraction(m.abandonProbability), "P(Ab) in [0, 1]");
    Check(m.abandonProbability <= m.waitProbability, "only callers who wait abandon");
    Check(IsFraction(m.sl) && IsFraction(m.slAnswered) && IsFraction(m.slWait) &&
              IsFraction(m.slVirtual) && IsFraction(m.slShortExcluded),
          "the service levels in [0, 1]");
    Check(IsFraction(m.occupancy), "occupancy in [0, 1]");
    // Answered within T implies a virtual wait within T, which implies a
    // wait that ends within T.
    Check(m.sl <= m.slVirtual + OrderSlack && m.slVirtual <= m.slWait + OrderSlack,
          "sl <= slVirtual <= slWait");
    Check(m.sl <= m.slAnswered + OrderSlack, "sl <= slAnswered");
    // Without short abandons the denominator is those answered within T and
    // those still waiting at T, of whom only some are answered.
    Check(m.sl <= m.slShortExcluded + OrderSlack && m.slShortExcluded <= m.slAnswered + OrderSlack,
          "sl <= slShortExcluded <= slAnswered");
    if (unstable) {
        Check(m.answeredWait == Infinity && m.meanWait == Infinity && m.queue == Infinity,
              "an unstable queue waits without end");
        return;
    }
    // The answered calls keep agents busy (P(Ab) may be as far off as
    // rounding puts 1 − P(Ab) at a load far above the agents).
    double busy = std::fmin(a / n * (1 - m.abandonProbability), 1);
    Check(std::fabs(m.occupancy - busy) <= 1e-13 * std::fmax(a / n, 1),
          "occupancy = a (1 - P(Ab)) / n");
    Check(std::isfinite(m.answeredWait) && m.answeredWait >= 0, "ASA a finite wait");
    Check(std::isfinite(m.meanWait) && m.meanWait >= 0, "the mean wait finite");
    Check(std::isfinite(m.queue) && m.queue >= 0, "the queue finite");
    if (patience > 0 && patience < Infinity) {
        double abandons = m.meanWait / patience;
        Check(std::fabs(abandons - m.abandonProbability) <= 1e-13 * m.abandonProbability + 1e-300,
              "P(Ab) = E[W] / patience");
    }
}

void CheckStaffing(double a, double aht, double patience, double T, const erlanga::Targets& t)
{
    double agents = erlanga::AgentsFor(a, aht, patience, T, t);
    if (agents == erlanga::NoAgents) {
        Check(!erlanga::Meets(erlanga::Evaluate(a, erlanga::MaxAgents, aht, patience, T), t),
              "no count meets the targets, the largest included");
        return;
    }
    Check(agents >= 1 && agents <= erlanga::MaxAgents && agents == std::floor(agents),
          "a whole count of agents");
    Check(erlanga::Meets(erlanga::Evaluate(a, agents, aht, patience, T), t),
          "the count found meets the targets");
    if (agents > 1)
        Check(!erlanga::Meets(erlanga::Evaluate(a, agents - 1, aht, patience, T), t),
              "one agent fewer fails them");
}

void FuzzErlangA(Dials& d)
{
    // Now and then a load whose powers underflow, down to the subnormals.
    double a = d.OneIn(32)   ? 0
               : d.OneIn(16) ? std::pow(10.0, d.Fraction() * 320 - 323)
                             : d.Between(1e-3, erlanga::MaxTraffic);
    // Agents mostly within a few √a of a, else anywhere in the domain.
    double n = d.OneIn(4) ? d.Between(1, erlanga::MaxAgents)
                          : a + (d.Fraction() * 12 - 4) * std::sqrt(a) + 1;
    n = std::floor(std::fmin(std::fmax(n, 1), erlanga::MaxAgents));
    double aht = d.Between(erlanga::MinHandlingTime, erlanga::MaxHandlingTime);
    double patience = d.Between(erlanga::MinPatience, erlanga::MaxPatience);
    if (d.OneIn(16))
        patience = 0;
    else if (d.OneIn(16))
        patience = Infinity;
    double T = d.OneIn(8) ? 0 : d.Fraction() * erlanga::MaxThreshold * d.Fraction();
    std::snprintf(InputText, sizeof InputText, "a=%.17g n=%.17g aht=%.17g patience=%.17g T=%.17g",
                  a, n, aht, patience, T);

    erlanga::Measures m = erlanga::Evaluate(a, n, aht, patience, T);
    CheckMeasures(m, a, n, patience, patience == Infinity && a >= n && a > 0);

    erlanga::Targets t;
    t.level = static_cast<erlanga::ServiceLevel>(static_cast<int>(d.Fraction() * 3.999));
    if (d.OneIn(2))
        t.sl = d.Fraction();
    if (d.OneIn(2))
        t.abandon = d.Fraction() * 0.5;
    if (d.OneIn(3))
        t.answeredWait = d.Fraction() * 600;
    if (d.OneIn(3))
        t.occupancy = 0.3 + 0.7 * d.Fraction();
    if (std::isnan(t.sl) && std::isnan(t.abandon) && std::isnan(t.answeredWait) &&
        std::isnan(t.occupancy))
        t.sl = 0.8;
    std::size_t used = std::char_traits<char>::length(InputText);
    std::snprintf(InputText + used, sizeof InputText - used,
                  " level=%d sl>=%.17g abandon<=%.17g asa<=%.17g occupancy<=%.17g",
                  static_cast<int>(t.level), t.sl, t.abandon, t.answeredWait, t.occupancy);
    CheckStaffing(a, aht, patience, T, t);
}

// β from the smallest double (α = 2^-1074) to the largest the Engset
// commands compute with, α / (1 − α) just below 2^53 for α just below 1.
constexpr double MinBetaPower = -1074;
constexpr double MaxBetaPower = 53;

// Traffic in the subnormal range rounds to whole multiples of the smallest
// double.
constexpr double SubnormalSlack = 1e-320;

void FuzzEngset(Dials& d)
{
    double S = std::floor(d.Between(1, engset::MaxSources));
    double lines = std::floor(d.Fraction() * (S + 1));
    double beta = d.OneIn(4)
                      ? std::exp2(MinBetaPower + d.Fraction() * (MaxBetaPower - MinBetaPower))
                      : d.Between(1e-6, 1e6);
    std::snprintf(InputText, sizeof InputText, "S=%.17g lines=%.17g beta=%.17g", S, lines, beta);
    engset::Congestion c = engset::Evaluate(S, lines, beta);
    Check(IsFraction(c.time) && IsFraction(c.call) && IsFraction(c.traffic),
          "the congestions in [0, 1]");
    Check(c.call <= c.time * (1 + 1e-13) && c.traffic <= c.time * (1 + 1e-15),
          "a calling source sees less congestion than the time average");
    Check(std::isfinite(c.carried) && c.carried >= 0 && c.carried <= lines * (1 + 1e-15) &&
              c.carried <= S * engset::SourceTraffic(beta) * (1 + 1e-15) + SubnormalSlack,
          "carried finite, no more than the lines or the offered traffic");

    double target = d.OneIn(8) ? 0 : d.Fraction();
    double found = engset::LinesForCallCongestion(target, S, beta);
    Check(found >= 0 && found <= S && found == std::floor(found), "a whole count of lines");
    Check(engset::Evaluate(S, found, beta).call <= target, "the lines found meet the target");
    // (B may round to 0 below S lines, which still fail a target of 0.)
    if (target == 0)
        Check(found == S, "a target of 0 takes a line for every source");
    else if (found > 0)
        Check(engset::Evaluate(S, found - 1, beta).call > target, "one line fewer fails it");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Dials dials(data, size);
    FuzzErlangA(dials);
    FuzzEngset(dials);
    return 0;
}
