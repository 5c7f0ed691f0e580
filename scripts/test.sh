#!/usr/bin/env bash
# Builds everything and runs every test: the native build under
# AddressSanitizer and UBSan, the native build with clang, the fuzz targets,
# the Python module, the Windows builds (i686, x86_64) under Wine inside
# Xvfb, including the windowed program, and the web page in Chromium. Sets
# up the machine first. Warnings in the project's own code are errors here.
#
# Independent stages run side by side; each one's output is kept in
# build/logs/STAGE.log and shown when the stage ends.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cd "$root"

"$here/setup.sh"
source "$here/build.sh"
logs="$root/build/logs"
rm -rf "$logs"
mkdir -p "$logs"
start=$SECONDS

declare -A stage_pid
# stage NAME COMMAND...: runs the command in the background, output to its log.
stage() {
  local name="$1"; shift
  ( "$@" ) >"$logs/$name.log" 2>&1 &
  stage_pid[$name]=$!
}
failed=0
# finish NAME: waits for the stage, shows its log and its verdict.
finish() {
  local name="$1" rc=0
  wait "${stage_pid[$name]}" || rc=$?
  echo "== $name ($((SECONDS - start)) s)"
  cat "$logs/$name.log"
  if [ "$rc" -ne 0 ]; then
    echo "== $name FAILED"
    failed=1
  fi
  return "$rc"
}

native_tests() {
  # The Windows stage waits for this mark before it compares digits.
  trap 'touch "$logs/native.built"' EXIT
  kestrova_build native -DKESTROVA_SANITIZE=ON -DKESTROVA_WERROR=ON
  touch "$logs/native.built"
  ctest --test-dir build/native --output-on-failure
}

# The same sources and tests with the other compiler, which has no execution
# character set but UTF-8.
clang_tests() {
  # Built once the native build is done, beside the Windows tests, which
  # leave most cores idle, rather than beside every other build. Its rows
  # run on one thread, as a build without threads (wasm32-wasi) runs them.
  while [ ! -e "$logs/native.built" ]; do sleep 1; done
  kestrova_build clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKESTROVA_WERROR=ON \
    -DKESTROVA_THREADS=OFF
  ctest --test-dir build/clang --output-on-failure
}

# windows_arch ARCH: the tests of build/ARCH under Wine, in a prefix and an X
# display of its own, so that the two builds run side by side; then its
# digits and its batch program's bytes against the native build's.
windows_arch() {
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -u
    arch=$1
    source scripts/wine/wine.sh
    kestrova_wine_env "$KESTROVA_CACHE/wine-test-$arch"
    kestrova_wine_start scripts/wine/test-desktop.reg.txt
    rc=0
    echo "-- $arch"
    ctest --test-dir "build/$arch" --output-on-failure || rc=1
    # The comparisons need the native build, which the tests above overlap.
    while [ ! -e "$2/native.built" ]; do sleep 1; done
    # The native dump sets the count: it must end well and give results.
    native_dump="build/digits-native-$arch.txt"
    build/native/tests/agreement/digits_dump > "$native_dump"
    native=$?
    results=$(wc -l < "$native_dump")
    if [ "$native" -ne 0 ] || [ "$results" -eq 0 ]; then
      echo "digits: the native dump ended with status $native after $results results"
      rc=1
    fi
    echo "-- $arch against native"
    /usr/lib/wine/wine "build/$arch/tests/agreement/digits_dump.exe" </dev/null 2>/dev/null \
      | tr -d "\r" > "build/digits-$arch.txt"
    dumped=${PIPESTATUS[0]}
    if [ "$dumped" -ne 0 ]; then
      echo "digits: the $arch dump ended with status $dumped after $(wc -l < "build/digits-$arch.txt") results"
      rc=1
    elif ! cmp -s "$native_dump" "build/digits-$arch.txt"; then
      echo "digits: $arch DIFFERS from native:"; diff "$native_dump" "build/digits-$arch.txt" | head -20
      rc=1
    elif [ "$native" -eq 0 ] && [ "$results" -gt 0 ]; then
      echo "digits: $arch agrees with native ($results results)"
    fi
    tests/calc/agreement.sh build/native/calc/kestrova-calc "build/$arch/calc/kestrova-calc.exe" || rc=1
    tests/calc/threads.sh build/native/calc/kestrova-calc "build/$arch/calc/kestrova-calc.exe" || rc=1
    kestrova_wine_stop
    exit $rc' _ "$1" "$logs"
}

windows_tests() {
  kestrova_build_windows i686 -DKESTROVA_WERROR=ON &
  local i686=$!
  kestrova_build_windows x86_64 -DKESTROVA_WERROR=ON &
  local x86_64=$!
  wait "$i686" || return 1
  wait "$x86_64" || return 1
  windows_arch i686 > "$logs/windows-i686.log" 2>&1 &
  i686=$!
  # xvfb-run -a takes the first free display: the second looks once the
  # first has taken its own.
  sleep 3
  windows_arch x86_64 > "$logs/windows-x86_64.log" 2>&1 &
  x86_64=$!
  local rc=0
  wait "$i686" || rc=1
  wait "$x86_64" || rc=1
  cat "$logs/windows-i686.log" "$logs/windows-x86_64.log"
  return $rc
}

python_tests() {
  kestrova_build python -DCMAKE_BUILD_TYPE=Release -DKESTROVA_TESTS=OFF -DKESTROVA_PYTHON=ON \
    -DKESTROVA_WERROR=ON -DPython_EXECUTABLE=/usr/bin/python3
  KESTROVA_REF=build/python/python/kestrova_values_dump KESTROVA_CALC=build/python/calc/kestrova-calc \
    PYTHONPATH=build/python/python /usr/bin/python3 -m pytest -q -p no:cacheprovider python/tests
}

stage native native_tests
stage python python_tests
stage clang clang_tests
stage fuzz "$here/fuzz.sh" "${KESTROVA_FUZZ_SECONDS:-60}"
stage windows windows_tests
stage web "$here/web_test.sh" "$logs/native.built"

finish native || true
finish clang || true
finish fuzz || true
finish python || true
finish windows || true
finish web || true

if [ "$failed" -ne 0 ]; then
  echo "== some tests FAILED ($((SECONDS - start)) s)"
  exit 1
fi
echo "== all tests passed ($((SECONDS - start)) s)"
