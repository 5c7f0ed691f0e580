# Sourced: configures and builds one of Kestrova's builds.
# kestrova_build NAME [cmake options...]: build/NAME from this tree.
KESTROVA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

kestrova_build() {
  local name="$1"; shift
  kestrova_build_project "$KESTROVA_ROOT" "$name" "$@"
}

# kestrova_build_project SOURCE NAME [cmake options...]: build/NAME from the
# CMake project in SOURCE.
kestrova_build_project() {
  local source="$1" name="$2"; shift 2
  local dir="$KESTROVA_ROOT/build/$name"
  mkdir -p "$KESTROVA_ROOT/build"
  cmake -S "$source" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 \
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

# kestrova_build_web [cmake options...]: build/web, the web page (web/) for
# WebAssembly: build/web/site/index.html.
kestrova_build_web() {
  kestrova_build_project "$KESTROVA_ROOT/web" web \
    -DCMAKE_TOOLCHAIN_FILE="$KESTROVA_ROOT/cmake/wasm32-wasi.cmake" "$@"
}
