#!/usr/bin/env python3
"""Turns the JSON results of kestrova_bench into Markdown tables: ErlangB
against the floor of its loop, each search settled against its literal loop,
Erlang A against the birth–death chain, the measures and the commands, and a
check of the time targets.

    bench/table.py results.json
"""
import json
import re
import sys

UNIT_NS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}

# Inputs up to this size are typical (the Erlang C group of 10^4 erlangs
# has 10100 lines).
TYPICAL = 10100


def shown(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def sizes(name):
    """The traffic and line counts in a benchmark name (a=…, n=…)."""
    return [float(v) for v in re.findall(r"\b[an]=([0-9.e+]+)", name)]


def main(path):
    with open(path) as f:
        runs = [r for r in json.load(f)["benchmarks"]
                if r.get("run_type", "iteration") == "iteration"]
    time = {r["name"]: r["real_time"] * UNIT_NS[r["time_unit"]] for r in runs}
    label = {r["name"]: r.get("label", "") for r in runs}
    run = {r["name"]: r for r in runs}

    out = []
    out.append("### ErlangB against the floor of its loop\n")
    out.append("| case | steps | ErlangB | per step | floor | per step | ErlangB / floor |")
    out.append("|---|---:|---:|---:|---:|---:|---:|")
    floor_ratios = []
    for name in time:
        if name.startswith("ErlangB(") and f"{name}/floor" in time:
            floor = f"{name}/floor"
            ratio = time[name] / time[floor]
            floor_ratios.append((name, ratio))
            out.append(f"| {name} | {run[name]['steps']:.0f} | {shown(time[name])} "
                       f"| {shown(run[name]['per_step'] * 1e9)} | {shown(time[floor])} "
                       f"| {shown(run[floor]['per_step'] * 1e9)} | {ratio:.2f} |")

    out.append("\n### Searches: settled bracket against the literal loop\n")
    out.append("| search | settled | literal | literal / settled | result |")
    out.append("|---|---:|---:|---:|---:|")
    search_ratios = []
    for name in time:
        if name.endswith("/settled"):
            base = name[: -len("/settled")]
            literal = f"{base}/literal"
            ratio = time[literal] / time[name]
            search_ratios.append((base, ratio))
            out.append(f"| {base} | {shown(time[name])} | {shown(time[literal])} "
                       f"| {ratio:.1f} | {label[name]} |")

    out.append("\n### Erlang A: closed forms against the birth–death chain\n")
    out.append("| case | closed forms | chain | chain / closed | sl (closed) | sl (chain) |")
    out.append("|---|---:|---:|---:|---:|---:|")
    chain_ratios = []
    for name in time:
        if name.endswith("/chain"):
            base = name[: -len("/chain")]
            ratio = time[name] / time[base]
            chain_ratios.append((base, ratio))
            out.append(f"| {base} | {shown(time[base])} | {shown(time[name])} | {ratio:.0f} "
                       f"| {label[base]} | {label[name]} |")

    commands = [n for n in time if "Command" in n]
    measures = [n for n in time if "/" not in n and "Command" not in n
                and not (n.startswith("ErlangB(") and f"{n}/floor" in time)]
    out.append("\n### Measures and the other searches\n")
    out.append("| measure | time | result |")
    out.append("|---|---:|---:|")
    for name in measures:
        out.append(f"| {name} | {shown(time[name])} | {label[name]} |")

    out.append("\n### Commands: texts in, texts out, on the in-memory page\n")
    out.append("| command | time | result shown |")
    out.append("|---|---:|---:|")
    for name in commands:
        out.append(f"| {name} | {shown(time[name])} | {label[name]} |")

    def check(ok, text):
        out.append(f"- {'met' if ok else 'MISSED'}: {text}")

    out.append("\n### Targets\n")
    typical = [n for n in commands if all(v <= TYPICAL for v in sizes(n))]
    if typical:
        slowest = max(typical, key=time.get)
        check(time[slowest] < 1e6, "every command on typical inputs under 1 ms "
              f"(slowest: {slowest}, {shown(time[slowest])})")
    if commands:
        slowest = max(commands, key=time.get)
        check(time[slowest] < 1e9,
              f"every command under 1 s (slowest: {slowest}, {shown(time[slowest])})")
    large_extended = [(n, r) for n, r in search_ratios
                      if n.startswith("Extended") and min(sizes(n)) >= 1e6]
    if large_extended:
        name, ratio = min(large_extended, key=lambda nr: nr[1])
        check(ratio >= 30, "extended searches at large inputs at least 30× faster than the "
              f"literal loops (least: {name}, {ratio:.1f}×)")
    for base, ratio in chain_ratios:
        agents = sizes(base)[-1]
        goal = 1000 if agents >= 1e4 else 100
        check(ratio >= goal, f"Erlang A at least {goal}× faster than the chain ({base}, {ratio:.0f}×)")
    for name in time:
        if name.startswith("ErlangA(") and "/" not in name and sizes(name)[-1] < 2000:
            check(time[name] <= 5e3, f"one Erlang A evaluation at n ≈ 1000 within 5 µs "
                  f"({name}, {shown(time[name])})")
        if name.startswith("ErlangAAgentsFor("):
            check(time[name] <= 50e3, f"an Erlang A staffing search within 50 µs "
                  f"({name}, {shown(time[name])})")
    if floor_ratios:
        name, ratio = max(floor_ratios, key=lambda nr: nr[1])
        check(ratio <= 1.3, f"ErlangB within 1.3× of its floor (most: {name}, {ratio:.2f}×)")
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
