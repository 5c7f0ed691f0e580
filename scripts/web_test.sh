#!/usr/bin/env bash
# The web stage of the test command: builds the web page, answers a
# generated corpus of KESTROVA_WEB_CASES requests per command (default
# 2000) with the native build, with the module in node and in the page in
# Chromium, and compares the answers byte for byte; drives every page in
# Chromium by clicks and keys (web/tests/browser.mjs), with a screenshot of
# each in build/web/screenshots.
#
#   scripts/web_test.sh [MARK]
#
# Needs the native build (build/native, tests included); with MARK, waits
# for that file to exist first, as the test command's stages do: the web
# build then runs beside the Windows tests, which leave most cores idle,
# rather than beside every other build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cd "$root"
source "$here/build.sh"

cases="${KESTROVA_WEB_CASES:-2000}"
if [ $# -gt 0 ]; then
  while [ ! -e "$1" ]; do sleep 1; done
fi
start=$SECONDS
kestrova_build_web -DKESTROVA_WERROR=ON
out=build/web
node web/tests/corpus.mjs "$cases" > "$out/corpus.txt"
node web/tests/run_corpus.mjs "$out/corpus.txt" > "$out/answers-node.txt"
build/native/tests/web/web_dump < "$out/corpus.txt" > "$out/answers-native.txt"
if ! cmp -s "$out/answers-native.txt" "$out/answers-node.txt"; then
  echo "web: the module in node DIFFERS from native:"
  cmp "$out/answers-native.txt" "$out/answers-node.txt" | head -5
  exit 1
fi
echo "web: node agrees with native ($(wc -l < "$out/corpus.txt") cases)"
(cd web/tests && node browser.mjs "$root/$out/site" "$root/$out/corpus.txt" \
   "$root/$out/answers-native.txt" "$root/$out/screenshots")
echo "web: the stage took $((SECONDS - start)) s after the native build"
