#include "bench/birth_death_chain.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Each step of the uniformization spans at most this many mean events, so
// that its first Poisson weight e^−(Λ·Δ) stays far above the underflow.
constexpr double EventsPerStep = 32;

// The Poisson sum of a step ends once the weights left are below this.
constexpr double PoissonTail = 1e-20;

// Where a tagged caller stands: mass[i] is the probability that he waits
// with i callers ahead of him, served the probability that he was answered.
struct Tagged {
    std::vector<double> mass;
    double served = 0;
};

// One step of the uniformized chain of the tagged caller: his place moves
// up at nμ + iθ (from the head, to an agent), he leaves at `own` (his own
// abandonment rate, or 0) and stays put otherwise.
Tagged Jump(const Tagged& p, double serviceRate, double theta, double own, double uniform)
{
    std::size_t places = p.mass.size();
    Tagged next{std::vector<double>(places, 0.0), p.served};
    for (std::size_t i = 0; i < places; ++i) {
        double ahead = serviceRate + static_cast<double>(i) * theta;
        double moved = p.mass[i] * ahead / uniform;
        next.mass[i] += p.mass[i] * (1 - (ahead + own) / uniform);
        if (i == 0)
            next.served += moved;
        else
            next.mass[i - 1] += moved;
    }
    return next;
}

// The tagged caller after T seconds, from where arrivals find the queue.
Tagged After(Tagged p, double T, double serviceRate, double theta, bool ownPatience)
{
    double own = ownPatience ? theta : 0;
    double uniform = serviceRate + static_cast<double>(p.mass.size()) * theta + own;
    int steps = static_cast<int>(std::ceil(uniform * T / EventsPerStep));
    double events = steps > 0 ? uniform * T / steps : 0;
    for (int step = 0; step < steps; ++step) {
        double weight = std::exp(-events);
        Tagged power = p;
        Tagged sum{std::vector<double>(p.mass.size()), weight * p.served};
        for (std::size_t i = 0; i < p.mass.size(); ++i)
            sum.mass[i] = weight * p.mass[i];
        // Past the mean the weights fall faster than a geometric series of
        // ratio 1/2 once k > 2·events: the rest is below the last weight.
        for (int k = 1; k < 2 * events || weight > PoissonTail; ++k) {
            power = Jump(power, serviceRate, theta, own, uniform);
            weight = weight * events / k;
            for (std::size_t i = 0; i < p.mass.size(); ++i)
                sum.mass[i] += weight * power.mass[i];
            sum.served += weight * power.served;
        }
        p = sum;
    }
    return p;
}

double Total(const std::vector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum;
}

} // namespace

erlanga::Measures BirthDeathMeasures(double a, double n, double aht, double patience, double T)
{
    double lambda = a / aht;
    double serviceRate = n / aht; // nμ
    double theta = 1 / patience;
    std::size_t agents = static_cast<std::size_t>(n);

    // The states relative to the state n: below it the Erlang B ratios,
    // above it the queue until it is negligible.
    std::vector<double> below(agents);
    double state = 1;
    for (std::size_t k = agents; k >= 1; --k) {
        state = state * static_cast<double>(k) / a;
        below[k - 1] = state;
    }
    std::vector<double> queue{1.0};
    double peak = 1;
    for (;;) {
        double j = static_cast<double>(queue.size());
        double next = queue.back() * lambda / (serviceRate + j * theta);
        if (next < queue.back() && next < NegligibleState * peak)
            break;
        queue.push_back(next);
        peak = std::fmax(peak, next);
    }
    double Z = Total(below) + Total(queue);

    double waiting = Total(queue) / Z;
    double busy = n * Total(queue);
    for (std::size_t k = 0; k < agents; ++k)
        busy += static_cast<double>(k) * below[k];
    double Lq = 0;
    double answeredWaiting = 0; // E[W; served]
    double harmonic = 0;        // Σᵢ₌₀ʲ 1/(nμ + (i+1)θ)
    for (std::size_t j = 0; j < queue.size(); ++j) {
        double ahead = static_cast<double>(j);
        double p = queue[j] / Z;
        Lq += ahead * p;
        harmonic += 1 / (serviceRate + (ahead + 1) * theta);
        // Served if his patience outlasts the j + 1 exponential stages.
        double servedShare = serviceRate / (serviceRate + (ahead + 1) * theta);
        answeredWaiting += p * servedShare * harmonic;
    }
    double abandon = theta * Lq / lambda;
    double answered = 1 - abandon;

    Tagged arrival{std::vector<double>(queue.size()), 0};
    for (std::size_t j = 0; j < queue.size(); ++j)
        arrival.mass[j] = queue[j] / Z;
    Tagged patient = After(arrival, T, serviceRate, theta, true);
    Tagged unlimited = After(arrival, T, serviceRate, theta, false);

    erlanga::Measures m;
    m.waitProbability = waiting;
    m.abandonProbability = abandon;
    m.answeredWait = answeredWaiting / answered;
    m.meanWait = Lq / lambda;
    m.queue = Lq;
    m.sl = Total(below) / Z + patient.served;
    m.slAnswered = m.sl / answered;
    m.slWait = 1 - Total(patient.mass);
    m.slVirtual = 1 - Total(unlimited.mass);
    // Those who have not abandoned by T were answered by then or still wait.
    m.slShortExcluded = m.sl / (m.sl + Total(patient.mass));
    m.occupancy = busy / (n * Z);
    return m;
}
