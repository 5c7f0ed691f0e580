#!/usr/bin/env bash
# Benchmarks the web page (bench/web_bench.mjs): the time to a page that
# answers, and one evaluation of each command in Chromium against an
# optimised native build of the same pages (build/web-bench, only its
# web_dump). KESTROVA_WEB_CASES requests per command (default 1000).
#
#   scripts/web_bench.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cd "$root"
source "$here/build.sh"

kestrova_build_web
cmake -S . -B build/web-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >build/web-bench.configure.log 2>&1
cmake --build build/web-bench --target web_dump >build/web-bench.build.log 2>&1
node web/tests/corpus.mjs "${KESTROVA_WEB_CASES:-1000}" > build/web-bench/corpus.txt
node bench/web_bench.mjs build/web/site build/web-bench/corpus.txt build/web-bench/tests/web/web_dump
