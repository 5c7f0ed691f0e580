#!/usr/bin/env bash
# Builds everything and runs every test: the native build under
# AddressSanitizer and UBSan, and the Windows builds (i686, x86_64) under
# Wine inside Xvfb, including the windowed program. Sets up the machine first.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cd "$root"

"$here/setup.sh"
source "$here/build.sh"
mkdir -p build

echo "== native build (sanitizers)"
kestrova_build native -DKESTROVA_SANITIZE=ON
echo "== Windows builds"
kestrova_build_windows i686
kestrova_build_windows x86_64

echo "== native tests"
ctest --test-dir build/native --output-on-failure

echo "== fuzzing: a short run of every target"
"$here/fuzz.sh" "${KESTROVA_FUZZ_SECONDS:-60}"

echo "== Windows tests under Wine"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  source scripts/wine/wine.sh
  kestrova_wine_env "$KESTROVA_CACHE/wine-test"
  kestrova_wine_start scripts/wine/test-desktop.reg.txt
  rc=0
  build/native/tests/agreement/digits_dump > build/digits-native.txt
  for arch in i686 x86_64; do
    echo "-- $arch"
    ctest --test-dir "build/$arch" --output-on-failure || rc=1
    /usr/lib/wine/wine "build/$arch/tests/agreement/digits_dump.exe" </dev/null 2>/dev/null \
      | tr -d "\r" > "build/digits-$arch.txt"
    if cmp -s build/digits-native.txt "build/digits-$arch.txt"; then
      echo "digits: $arch agrees with native ($(wc -l < build/digits-native.txt) results)"
    else
      echo "digits: $arch DIFFERS from native:"; diff build/digits-native.txt "build/digits-$arch.txt" | head -20
      rc=1
    fi
  done
  kestrova_wine_stop
  exit $rc'
echo "== all tests passed"
