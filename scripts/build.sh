# Sourced: configures and builds one of Kestrova's builds.
# kestrova_build NAME [cmake options...]: build/NAME from this tree.
KESTROVA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

kestrova_build() {
  local name="$1"; shift
  local dir="$KESTROVA_ROOT/build/$name"
  cmake -S "$KESTROVA_ROOT" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" >"$dir.build.log" 2>&1 \
    || { grep -E -A12 'FAILED|error' "$dir.build.log" | head -80; echo "build of $name failed: $dir.build.log"; return 1; }
  echo "built $name"
}

# kestrova_build_windows ARCH [NAME] [cmake options...]: build/NAME (default
# ARCH) cross-compiled for Windows on ARCH (i686 or x86_64).
kestrova_build_windows() {
  local arch="$1"; shift
  local name="$arch"
  if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then name="$1"; shift; fi
  kestrova_build "$name" -DCMAKE_TOOLCHAIN_FILE="$KESTROVA_ROOT/cmake/mingw-$arch.cmake" "$@"
}
