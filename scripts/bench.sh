#!/usr/bin/env bash
# Benchmarks the calculations and the commands: configures an optimised
# native build without sanitizers in build/bench (KESTROVA_BENCHMARKS=ON,
# no tests), builds kestrova_bench and runs it, then prints the results as
# Markdown tables (bench/table.py): ErlangB against the floor of its loop,
# every search settled against its literal loop with the ratio, the Erlang C
# measures, every command from its texts to its texts on the in-memory page,
# and whether the time targets are met. The raw results are kept in
# build/bench/results.json and the tables in build/bench/results.md.
#
#   scripts/bench.sh [Google Benchmark options]
#
# e.g. scripts/bench.sh --benchmark_filter=Extended. A full run takes some
# three and a half minutes (--benchmark_min_time=0.1 about a minute and a
# half); one literal search alone takes nine seconds.
#
# Then the batch program itself, whole runs on generated files at 1, 2, 4, 8
# and every core (bench/calc_runs.py): rows per second, the speed-up per
# core, the peak memory, and as many one-job runs at once as there are
# cores, the most per core this machine gives. KESTROVA_BENCH_COMPARE names further programs to
# time beside it, say the kestrova-calc of an earlier commit:
#   KESTROVA_BENCH_COMPARE=/path/to/old/kestrova-calc scripts/bench.sh --benchmark_filter=Calc
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cd "$root"

"$here/setup.sh"
source "$here/build.sh"
mkdir -p build

kestrova_build bench -DCMAKE_BUILD_TYPE=Release -DKESTROVA_SANITIZE=OFF -DKESTROVA_TESTS=OFF \
  -DKESTROVA_BENCHMARKS=ON
build/bench/bench/kestrova_bench --benchmark_out=build/bench/results.json \
  --benchmark_out_format=json "$@"
echo
python3 bench/table.py build/bench/results.json | tee build/bench/results.md
echo
# shellcheck disable=SC2086
python3 bench/calc_runs.py ${KESTROVA_BENCH_COMPARE:-} build/bench/calc/kestrova-calc \
  | tee build/bench/calc_runs.md
