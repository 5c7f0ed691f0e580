#!/usr/bin/env bash
# Installs what building, testing and running Kestrova needs on Debian 12.
# Idempotent: a second run only checks and returns. Prints one line per
# stage; a stage that fails prints its whole output.
set -euo pipefail

PKGS=(cmake ninja-build g++ googletest libbenchmark-dev clang libclang-rt-14-dev
      g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
      wine64 wine32:i386 fonts-wine xvfb xauth xdotool
      fonts-ipafont-gothic locales imagemagick python3 python3-markdown
      python3-dev python3-numpy python3-pytest pybind11-dev python3-pandas python3-matplotlib
      python3-scipy
      clang-22 lld-22 libc++-22-dev-wasm32 libc++abi-22-dev-wasm32 libclang-rt-22-dev-wasm32
      llvm wasi-libc chromium nodejs)

missing=()
for p in "${PKGS[@]}"; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# step MESSAGE COMMAND...: one line for the step, its output only on failure.
step() {
  local message="$1"; shift
  echo "setup: $message"
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "setup: failed: $message" >&2
    exit 1
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    step "adding the i386 architecture (for 32-bit Wine)" $SUDO dpkg --add-architecture i386
  fi
  step "updating the package lists" $SUDO apt-get update -qq
  step "installing ${missing[*]}" \
    env DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Japanese for the program, German for the tests of a decimal comma.
for l in ja_JP de_DE; do
  if ! locale -a 2>/dev/null | grep -qix "$l.utf8"; then
    grep -q "^$l.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null \
      || echo "$l.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    step "generating the $l.UTF-8 locale" $SUDO locale-gen
  fi
done

# The browser tests' one npm package, pinned by its lock file.
tests="$(cd "$(dirname "${BASH_SOURCE[0]}")/../web/tests" && pwd)"
if [ ! -f "$tests/node_modules/.package-lock.json" ] \
   || [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  step "installing the browser tests' npm package" npm ci --prefix "$tests" --no-audit --no-fund
fi
