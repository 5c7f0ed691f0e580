#!/usr/bin/env bash
# Fuzzes every way a field text gets into the calculator: the number readers
# and writers, the commands of the three pages, and the Erlang A and Engset
# calculations (fuzz/), all targets side by side, each for
# SECONDS_PER_TARGET seconds (default 30), on a copy of its seed corpus in
# fuzz/corpus/<target>, which the run never changes.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET]
#
# Builds the targets with clang into build/fuzz first (only what changed).
# A target fails on a crash, a sanitizer report, a failed check, an input
# that runs longer than FUZZ_INPUT_TIMEOUT seconds (default 10) or more than
# FUZZ_RSS_LIMIT_MB of memory (default 2048). Prints one line per target and
# exits non-zero when any failed; the input that failed is kept under
# build/fuzz/runs/<target>/ (libFuzzer names it crash-…, timeout-… or oom-…)
# and can be run again with build/fuzz/<target> <file>.
#
# The test command runs this briefly. A longer run, e.g. ten minutes per
# target on all cores:
#   FUZZ_JOBS=$(nproc) scripts/fuzz.sh 600
# (FUZZ_JOBS parallel workers per target share one corpus copy.)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"

seconds="${1:-30}"
timeout="${FUZZ_INPUT_TIMEOUT:-10}"
rss="${FUZZ_RSS_LIMIT_MB:-2048}"
jobs="${FUZZ_JOBS:-1}"
build="$root/build/fuzz"
targets=(numtext_readers numtext_writers erlangb_commands exterlangb_commands erlangc_commands
         calc_inputs erlanga_measures staffing_commands)

# libFuzzer and the sanitizer runtimes come with clang's runtime package,
# which a clang installed without its recommended packages lacks.
if [ ! -f "$(clang++ -print-file-name="libclang_rt.fuzzer-$(uname -m).a")" ]; then
  echo "fuzz: clang has no libFuzzer runtime (Debian: apt-get install libclang-rt-14-dev)"
  exit 1
fi

mkdir -p "$build"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >"$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" >"$build.build.log" 2>&1 || { cat "$build.build.log"; exit 1; }

# final_stat NAME LOG: the last value of libFuzzer's final statistic NAME.
final_stat() { grep -o "stat::$1: *[0-9]*" "$2" | grep -o '[0-9]*$' | tail -1 || true; }

# fuzz_one TARGET: one target's run on a fresh copy of its seeds; its
# report line goes to build/fuzz/runs/TARGET/result, its status is the run's.
fuzz_one() {
  local target="$1" run="$build/runs/$1"
  rm -rf "$run"
  mkdir -p "$run/corpus"
  cp "$root/fuzz/corpus/$target/"* "$run/corpus/"
  local options=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss"
                 -artifact_prefix="$run/" -print_final_stats=1)
  if [ "$jobs" -gt 1 ]; then
    options+=(-fork="$jobs" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
  fi
  if (cd "$run" && "$build/$target" "${options[@]}" corpus >log.txt 2>&1); then
    local runs slowest
    runs="$(final_stat number_of_executed_units "$run/log.txt")"
    # (with -fork the count is that of libFuzzer's last status line)
    [ -n "$runs" ] || runs="$(grep -o '^#[0-9]*' "$run/log.txt" | tail -1 | tr -d '#' || true)"
    slowest="$(final_stat slowest_unit_time_sec "$run/log.txt")"
    echo "fuzz: $target: passed, ${runs:-?} inputs in ${seconds} s${slowest:+ (slowest $slowest s)}," \
         "corpus $(ls "$run/corpus" | wc -l) inputs" >"$run/result"
  else
    local artifact
    artifact="$(ls "$run" | grep -E '^(crash|timeout|oom|leak|slow-unit)-' | head -1 || true)"
    { echo "fuzz: $target: FAILED (${artifact:-see log}), log $run/log.txt"
      grep -E '^(check failed|==[0-9]+==ERROR|SUMMARY)|runtime error' "$run/log.txt" | head -5 | sed 's/^/  /'
    } >"$run/result"
    return 1
  fi
}

# The targets run side by side, each for the full time.
pids=()
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat "$build/runs/${targets[$i]}/result"
done
exit "$failed"
