#!/usr/bin/env bash
# Builds the release programs from scratch and writes what users download
# into dist/:
#   kestrova-VERSION-windows-i686.zip, kestrova-VERSION-windows-x86_64.zip
#       kestrova.exe, kestrova-calc.exe, the user guide as one HTML file and
#       the web page as one HTML file (kestrova-web.html);
#   kestrova-calc-VERSION-linux-x86_64.tar.gz
#       the native kestrova-calc;
#   kestrova-VERSION-cp311-cp311-linux_x86_64.whl
#       the Python module, for CPython 3.11, glibc 2.36 and NumPy 1.x (the
#       Python and NumPy of Debian 12);
#   SHA256SUMS.
# The same commit gives the same bytes wherever and whenever it is packaged
# (scripts/check-reproducible.sh proves it). Sets up the machine first.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cd "$root"

"$here/setup.sh"
source "$here/build.sh"
# Debian's Python, which has python3-markdown.
python=/usr/bin/python3

version="$(sed -n 's/^#define KESTROVA_PRODUCT_VERSION "\(.*\)"$/\1/p' resources/version.h)"
[ -n "$version" ] || { echo "package: no version in resources/version.h" >&2; exit 1; }
# The entry times in the archives: the commit's.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null)" \
    || { echo "package: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C

echo "== release builds of Kestrova $version"
release=(-DKESTROVA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release -DKESTROVA_RELEASE=ON)
rm -rf build/release-i686 build/release-x86_64 build/release-linux build/release-web \
  build/python-wheel dist
mkdir -p build dist
kestrova_build_windows i686 release-i686 "${release[@]}"
kestrova_build_windows x86_64 release-x86_64 "${release[@]}"
kestrova_build release-linux "${release[@]}"
kestrova_build_project "$root/web" release-web -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm32-wasi.cmake"

programs=(build/release-i686/shell/kestrova.exe build/release-i686/calc/kestrova-calc.exe
          build/release-x86_64/shell/kestrova.exe build/release-x86_64/calc/kestrova-calc.exe
          build/release-linux/calc/kestrova-calc)
for program in "${programs[@]}"; do
  [ -f "$program" ] || { echo "package: the build made no $program" >&2; exit 1; }
done

# The Linux program must run whatever the glibc of the machine: no shared
# library, no program interpreter.
if readelf -lW build/release-linux/calc/kestrova-calc | grep -q INTERP; then
  echo "package: build/release-linux/calc/kestrova-calc is not linked statically" >&2; exit 1
fi

echo "== packages"
guide=build/kestrova-guide-ja.html
"$python" "$here/render_guide.py" . "$guide"
web=build/kestrova-web.html
cp build/release-web/site/index.html "$web"
for arch in i686 x86_64; do
  tree="build/release-$arch"
  "$python" "$here/archive.py" zip "dist/kestrova-$version-windows-$arch.zip" \
    "$tree/shell/kestrova.exe" "$tree/calc/kestrova-calc.exe" "$guide" "$web"
done
linux="kestrova-calc-$version-linux-x86_64"
"$python" "$here/archive.py" tar "dist/$linux.tar.gz" "$linux" \
  build/release-linux/calc/kestrova-calc
"$python" -m pip wheel -q --no-build-isolation --no-deps --no-index -w dist python/
(cd dist && sha256sum -- kestrova-*.zip kestrova-calc-*.tar.gz kestrova-*.whl > SHA256SUMS)
cat dist/SHA256SUMS
