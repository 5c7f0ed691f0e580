#!/usr/bin/env python3
"""Writes tests/erlanga/erlanga_reference.inc: the Erlang A measures of a
table of inputs, computed with mpmath in 60 digits, for the tests to hold
erlanga::Evaluate to.

    scripts/make_erlanga_reference.py > tests/erlanga/erlanga_reference.inc

The formulas are those derived in erlanga/erlanga.cpp, evaluated here
independently: R = 1/ErlangB − 1 from the incomplete gamma function, the
integrals of the virtual-wait density by mpmath's tanh-sinh quadrature with
break points at the mode and its scales, and each integral over the whole
wait checked against the hypergeometric series A(x, s) = 1F1(1; x+1; s)
where mpmath can sum it. The rows: named regimes first, then a seeded spread
over the whole domain. A second table holds the Poisson identity: with
patience = aht the number in the system is Poisson(a) for every n.

    scripts/make_erlanga_reference.py --staffing > tests/erlanga/staffing_reference.inc

writes instead the fewest agents that meet each of a table of staffing
targets, found by a search over n on the same 60-digit measures, each
count checked to meet its targets, and one agent fewer to fail them, by a
margin far beyond the measures' rounding.
"""
import multiprocessing
import random
import sys
import textwrap

import mpmath as mp

DIGITS = 60
INF = float("inf")

# Named rows: (name, a, n, aht, patience, T).
NAMED = [
    ("Published", 10, 14, 180, 300, 20),
    ("PublishedNoAbandon", 10, 14, 180, INF, 20),
    ("PublishedLoss", 10, 14, 180, 0, 20),
    ("LightLoad", 2, 10, 180, 300, 20),
    ("LightLoadDeep", 1, 100, 180, 300, 20),
    ("LightLoadLarge", 1000, 1400, 180, 300, 20),
    ("Balanced", 1000, 1000, 180, 300, 20),
    ("BalancedBelow", 999.9, 1000, 180, 300, 20),
    ("BalancedAbove", 1000, 1001, 180, 300, 20),
    ("Benchmark", 1000, 1032, 180, 300, 20),
    ("BenchmarkLarge", 10000, 10100, 180, 300, 20),
    ("Overload", 1000, 900, 180, 300, 20),
    ("OverloadHeavy", 100, 50, 180, 30, 60),
    ("OverloadOneAgent", 100000, 1, 180, 300, 20),
    ("OverloadTenfold", 100000, 10000, 180, 1800, 4145),
    ("OverloadLongWait", 2000, 1000, 180, 600, 400),
    ("PatientLight", 1000, 1032, 180, 1e9, 20),
    ("PatientBalanced", 100000, 100000, 1, 1e9, 1e-3),
    ("PatientSlightOver", 100000, 99990, 1, 1e9, 100),
    ("PatientOverload", 2000, 1000, 180, 1e9, 86400),
    ("PatientDay", 50, 55, 180, 86400, 60),
    ("ImpatientLoaded", 50, 40, 86400, 0.1, 20),
    ("ImpatientLight", 8, 10, 180, 0.1, 20),
    ("ImpatientOverload", 100000, 1, 86400, 0.1, 1),
    ("OneAgentLight", 0.5, 1, 180, 300, 20),
    ("OneAgentBusy", 5, 1, 60, 120, 30),
    ("LargestGroup", 99000, 100000, 180, 300, 20),
    ("LargestGroupBalanced", 100000, 100000, 1, 1, 1),
    ("ThresholdZero", 10, 14, 180, 300, 0),
    ("ThresholdDay", 10, 11, 180, 300, 86400),
    ("ThresholdDayOverload", 20, 11, 180, 3000, 86400),
    ("PatienceEqualsAht", 10, 12, 180, 180, 20),
    ("WaitingBalancedNoAbandon", 100, 100, 180, INF, 20),
    ("WaitingLargeNoAbandon", 1000, 1032, 180, INF, 20),
    ("LossLarge", 1000, 1032, 180, 0, 20),
    ("NoTraffic", 0, 5, 180, 300, 20),
]

def states_below(a, n):
    """R = 1/ErlangB(a, n) − 1 = e^a a^−n Γ(n+1, a) − 1; where mpmath cannot
    sum the incomplete gamma function, the states below n term by term, each
    from its logarithm, down to 10^-70 of the largest."""
    try:
        return mp.e**a * a**(-n) * mp.gammainc(n + 1, a) - 1
    except mp.libmp.NoConvergence:
        pass
    top = n * mp.log(a) - mp.loggamma(n + 1)
    total = mp.mpf(0)
    largest = mp.mpf(0)
    previous = mp.mpf(1)
    k = n - 1
    while k >= 0:
        term = mp.e**(k * mp.log(a) - mp.loggamma(k + 1) - top)
        total += term
        largest = max(largest, term)
        if term < previous and term < largest * mp.mpf(10)**-70:
            break
        previous = term
        k -= 1
    return total


def integrals(x, s, u):
    """The integrals of f(v) = x e^φ(v) over [0, u] and [u, ∞), with the
    weights 1, e^−v, 1 − e^−v and v e^−v, in units of f at its mode; and
    log f at the mode."""
    mode = mp.log(s / x) if s > x else mp.mpf(0)
    at_mode = mp.log(x) - x * mode + s * (1 - mp.e**(-mode))

    def density(v):
        return mp.e**(mp.log(x) - x * v + s * (1 - mp.e**(-v)) - at_mode)

    d = x - s
    scale = 1 / mp.sqrt(x) if mode > 0 else 2 / (d + mp.sqrt(d * d + 2 * s))
    points = {mp.mpf(0), u, mode}
    for k in range(-12, 13):
        for side in (-1, 1):
            p = mode + side * scale * mp.mpf(2)**k
            if p > 0:
                points.add(p)
    for k in range(8):
        points.add(mode + mp.mpf(10)**k / x)
    # And at the scales of f about the threshold, where the tail starts.
    slope = abs(-x + s * mp.e**(-u))
    near_u = 2 / (slope + mp.sqrt(slope * slope + 2 * s * mp.e**(-u)))
    for k in range(-12, 13):
        for side in (-1, 1):
            p = u + side * near_u * mp.mpf(2)**k
            if p > 0:
                points.add(p)
    points = sorted(points)

    def over(weight, lo, hi):
        # Piece by piece, each relative to its largest value (f is
        # log-concave and the mode is a cut): the quadrature's error test is
        # absolute.
        cuts = [lo] + [p for p in points if lo < p < hi] + [hi]
        total = mp.mpf(0)
        for left, right in zip(cuts, cuts[1:]):
            top = density(left) if right == mp.inf else max(density(left), density(right))
            total += top * mp.quad(lambda v: weight(v) * density(v) / top, [left, right])
        return total

    weights = [lambda v: 1, lambda v: mp.e**(-v), lambda v: -mp.expm1(-v),
               lambda v: v * mp.e**(-v)]
    below = [over(w, mp.mpf(0), u) if u > 0 else mp.mpf(0) for w in weights]
    above = [over(w, u, mp.inf) for w in weights]
    return below, above, at_mode


def check(name, got, want):
    if abs(got / want - 1) > mp.mpf(10)**-40:
        raise ValueError(f"{name}: quadrature {got} against series {want}")


def measures(row):
    name, a, n, aht, patience, T = row
    a, n, aht, T = mp.mpf(a), mp.mpf(n), mp.mpf(aht), mp.mpf(T)
    if a == 0:
        return [0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0]
    rho = a / n
    R = states_below(a, n)
    if patience == 0:
        B = 1 / (1 + R)
        # Every caller who would wait abandons at once, within T.
        return [B, B, 0, 0, 0, 1 - B, 1, 1, 1 - B * mp.e**(-n * T / aht), 1, rho * (1 - B)]
    if patience == INF:
        if a >= n:
            return [1, 0, INF, INF, INF, 0, 0, 0, 0, 0, 1]
        waiting = n / (n - a)
        C = waiting / (R + waiting)
        wait = C * aht / (n - a)
        sl = 1 - C * mp.e**(-(n - a) * T / aht)
        return [C, 0, wait, wait, C * a / (n - a), sl, sl, sl, sl, sl, rho]
    patience = mp.mpf(patience)
    x, s, u = n * patience / aht, a * patience / aht, T / patience
    below, above, at_mode = integrals(x, s, u)
    whole = [b + c for b, c in zip(below, above)]
    if x < 2e4 and s < 2e4:
        try:
            series = mp.hyp1f1(1, x + 1, s, maxterms=10**6)
            tail = mp.hyp1f1(1, x + 1, s * mp.e**(-u), maxterms=10**6)
        except mp.libmp.NoConvergence:
            series = None
        if series is not None:
            check(name, whole[0] * mp.e**at_mode, series)
            check(name + " above T", above[0] * mp.e**at_mode,
                  mp.e**(-x * u + s * (1 - mp.e**(-u))) * tail)
    R = R / mp.e**at_mode
    D = R + whole[0]
    served = R + whole[1]
    abandon = whole[2] / D
    sl = (R + below[1]) / D
    # Abandoned within T: before T while waiting short of T, or before T
    # while waiting beyond it.
    early = (below[2] + (1 - mp.e**(-u)) * above[0]) / D
    return [whole[0] / D, abandon, patience * whole[3] / served, patience * abandon, s * abandon,
            sl, (R + below[1]) / served, 1 - mp.e**(-u) * above[0] / D,
            (R + below[0]) / D, sl / (1 - early), rho * served / D]


def evaluate(row):
    mp.mp.dps = DIGITS
    return measures(row)


def spread(count, seed):
    """Inputs spread over the whole domain, rounded to four digits."""
    rng = random.Random(seed)

    def log_uniform(lo, hi):
        return float(f"{lo * (hi / lo) ** rng.random():.4g}")

    rows = []
    for i in range(count):
        a = log_uniform(0.01, 1e5)
        kind = rng.random()
        if kind < 0.6:
            n = a + rng.uniform(-3, 5) * a**0.5
        elif kind < 0.8:
            n = a * rng.uniform(0.1, 0.95)
        else:
            n = a * rng.uniform(1.05, 3)
        n = float(min(max(1, round(n)), 100000))
        aht = log_uniform(1, 86400)
        patience = log_uniform(0.1, 1e9)
        t = rng.random()
        T = 0.0 if t < 0.1 else log_uniform(0.1, 86400) if t < 0.5 else float(rng.randint(1, 600))
        rows.append((f"Spread{i:03d}", a, n, aht, patience, T))
    return rows


def poisson_rows():
    """(name, a, n, aht): patience = aht; P(N ≥ n) and E[(N − n)⁺] of Poisson(a)."""
    cases = [("Small", 10, 12, 180), ("Large", 1000, 1032, 180), ("Overload", 500, 400, 60),
             ("OneAgent", 3, 1, 30), ("Light", 2, 20, 600), ("Huge", 90000, 90500, 5)]
    rows = []
    for name, a, n, aht in cases:
        a_, n_ = mp.mpf(a), mp.mpf(n)
        at_least = mp.gammainc(n_, 0, a_, regularized=True)  # P(N ≥ n)
        beyond = mp.gammainc(n_ + 1, 0, a_, regularized=True)  # P(N ≥ n + 1)
        # Σ_{k>n} (k − n) p_k with k p_k = a p_{k−1}.
        rows.append((name, a, n, aht, at_least, a_ * at_least - n_ * beyond))
    return rows


# Staffing rows: (name, a, aht, patience, T, level, sl, abandon, asa,
# occupancy); None leaves a target out. Fractions, as erlanga::Targets has
# them.
STAFFING = [
    ("Published", 10, 180, 300, 20, "Sl", 0.9, None, None, None),
    ("SlAndAbandon", 1000, 180, 300, 20, "Sl", 0.8, 0.05, None, None),
    ("AbandonOnly", 1000, 180, 300, 20, "Sl", None, 0.05, None, None),
    ("AnsweredWaitOnly", 200, 240, 600, 20, "Sl", None, None, 15, None),
    ("OccupancyOnly", 500, 180, 120, 20, "Sl", None, None, None, 0.85),
    ("SlAnswered", 50, 300, 60, 30, "SlAnswered", 0.95, None, None, None),
    ("SlWait", 50, 300, 60, 30, "SlWait", 0.95, None, None, None),
    ("SlVirtual", 50, 300, 60, 30, "SlVirtual", 0.95, None, None, None),
    ("SlShortExcluded", 50, 300, 60, 30, "SlShortExcluded", 0.95, None, None, None),
    ("EveryTarget", 300, 200, 150, 15, "Sl", 0.85, 0.03, 20, 0.95),
    ("NoAbandonment", 100, 180, INF, 20, "Sl", 0.8, None, None, None),
    ("NoAbandonmentAbandonTarget", 100, 180, INF, 20, "Sl", None, 0.05, None, None),
    ("NoAbandonmentAnyOccupancy", 100, 180, INF, 20, "Sl", None, None, None, 1.0),
    ("NoAbandonmentFractionalLoad", 99.5, 180, INF, 20, "Sl", None, 0.05, None, None),
    ("Loss", 100, 180, 0, 20, "Sl", None, 0.01, None, None),
    ("SmallTraffic", 0.2, 180, 300, 20, "Sl", 0.99, None, None, None),
    ("OneAgentEnough", 0.01, 180, 300, 20, "Sl", 0.5, None, None, None),
    ("LooseTarget", 100, 180, 300, 20, "Sl", 0, None, None, None),
    ("ThresholdZero", 30, 180, 300, 0, "Sl", 0.7, None, None, None),
]

LEVELS = {"Sl": 5, "SlAnswered": 6, "SlWait": 7, "SlVirtual": 8, "SlShortExcluded": 9}

# A count whose measures come nearer their targets than this (relative)
# would be decided by the doubles' rounding: no such row is written.
CLEAR_MARGIN = mp.mpf(10)**-9


def target_margins(row, n):
    """For each target given, how far the measures at n are on the meeting
    side of it, relative to it (negative: not met); an unstable queue
    meets nothing."""
    name, a, aht, patience, T, level, sl, abandon, asa, occupancy = row
    if patience == INF and a >= n:
        return [mp.mpf(-1)]
    m = measures((name, a, n, aht, patience, T))
    margins = []
    for index, target, above in ((LEVELS[level], sl, True), (1, abandon, False),
                                 (2, asa, False), (10, occupancy, False)):
        if target is None:
            continue
        t = mp.mpf(target)
        gap = m[index] - t if above else t - m[index]
        # (a target of 0 is met by any sum of positive terms)
        margins.append(gap / max(t, m[index]))
    return margins


def fewest_agents(row):
    """The fewest agents that meet every target of the row, with the margins
    at it and at one fewer."""
    mp.mp.dps = DIGITS
    a = row[1]
    meets = lambda n: min(target_margins(row, n)) >= 0
    hi = max(int(mp.ceil(a)), 1)
    lo = 0  # no count below hi is known to fail
    step = max(int(mp.sqrt(a) / 2), 1)
    if meets(hi):
        while hi > 1:
            trial = max(hi - step, 1)
            if not meets(trial):
                lo = trial
                break
            hi = trial
            step *= 2
    else:
        lo = hi
        while True:
            trial = lo + step
            if meets(trial):
                hi = trial
                break
            lo = trial
            step *= 2
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if meets(mid):
            hi = mid
        else:
            lo = mid
    at = min(target_margins(row, hi))
    fewer = min(target_margins(row, hi - 1)) if hi > 1 else mp.mpf(-1)
    if at < CLEAR_MARGIN or -fewer < CLEAR_MARGIN:
        raise ValueError(f"{row[0]}: {hi} agents are too near the targets ({at}, {fewer})")
    return hi, at, fewer


def write_staffing(out):
    with multiprocessing.Pool() as pool:
        results = pool.map(fewest_agents, STAFFING)
    out.write("// Written by scripts/make_erlanga_reference.py --staffing: the fewest agents\n"
              "// that meet each row's targets in 60-digit arithmetic. Do not edit.\n"
              "// {name, a, aht, patience, T, {level, sl, abandon, ASA, occupancy}, agents},\n"
              "// then the nearest target's margin at the count and one fewer, relative.\n")
    out.write("const StaffingRow StaffingRows[] = {\n")
    for row, (agents, at, fewer) in zip(STAFFING, results):
        name, a, aht, patience, T, level = row[:6]
        targets = ", ".join("NoTarget" if t is None else literal(t) for t in row[6:])
        inputs = ", ".join(literal(v) for v in (a, aht, patience, T))
        out.write(f'    {{"{name}", {inputs},\n'
                  f'     {{ServiceLevel::{level}, {targets}}}, {literal(agents)}}}, '
                  f'// {mp.nstr(at, 3)}, {mp.nstr(fewer, 3)}\n')
    out.write("};\n")


def literal(v):
    v = float(v)
    if v == INF:
        return "Infinity"
    return repr(v)


def main():
    if sys.argv[1:] == ["--staffing"]:
        write_staffing(sys.stdout)
        return
    rows = NAMED + spread(160, 20240611)
    with multiprocessing.Pool() as pool:
        results = pool.map(evaluate, rows)
    out = sys.stdout
    out.write("// Written by scripts/make_erlanga_reference.py: the Erlang A measures in\n"
              "// 60-digit arithmetic, rounded to the nearest double. Do not edit.\n"
              "// {name, a, n, aht, patience, T, {the measures in the order of Measures}}\n")
    out.write("const ReferenceRow ReferenceRows[] = {\n")
    for row, values in zip(rows, results):
        name, a, n, aht, patience, T = row
        inputs = ", ".join(literal(v) for v in (a, n, aht, patience, T))
        measured = textwrap.wrap("{" + ", ".join(literal(v) for v in values) + "}},", 94)
        out.write(f'    {{"{name}", {inputs},\n     ' + "\n      ".join(measured) + "\n")
    out.write("};\n\n")
    mp.mp.dps = DIGITS
    out.write("// {name, a, n, aht, P(N >= n), E[(N - n)+]} of Poisson(a).\n")
    out.write("const PoissonRow PoissonRows[] = {\n")
    for name, a, n, aht, at_least, excess in poisson_rows():
        out.write(f'    {{"{name}", {literal(a)}, {literal(n)}, {literal(aht)}, {literal(at_least)}, '
                  f'{literal(excess)}}},\n')
    out.write("};\n")


if __name__ == "__main__":
    main()
