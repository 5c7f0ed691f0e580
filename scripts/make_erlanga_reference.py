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
        return [0, 0, 0, 0, 0, 1, 1, 1, 1, 0]
    rho = a / n
    R = states_below(a, n)
    if patience == 0:
        B = 1 / (1 + R)
        return [B, B, 0, 0, 0, 1 - B, 1, 1, 1 - B * mp.e**(-n * T / aht), rho * (1 - B)]
    if patience == INF:
        if a >= n:
            return [1, 0, INF, INF, INF, 0, 0, 0, 0, 1]
        waiting = n / (n - a)
        C = waiting / (R + waiting)
        wait = C * aht / (n - a)
        sl = 1 - C * mp.e**(-(n - a) * T / aht)
        return [C, 0, wait, wait, C * a / (n - a), sl, sl, sl, sl, rho]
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
    return [whole[0] / D, abandon, patience * whole[3] / served, patience * abandon, s * abandon,
            (R + below[1]) / D, (R + below[1]) / served, 1 - mp.e**(-u) * above[0] / D,
            (R + below[0]) / D, rho * served / D]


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


def literal(v):
    v = float(v)
    if v == INF:
        return "Infinity"
    return repr(v)


def main():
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
