#!/usr/bin/env bash
# Runs the calculator on this display: the i686 program under Wine, with the
# Japanese locale and the UI font mapped to an installed Japanese font, in a
# Wine prefix of its own. Sets up the machine and builds first when needed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cd "$root"

if [ -z "${DISPLAY:-}" ]; then
  echo "run: no X display (DISPLAY is not set)." >&2
  echo "     Kestrova is a windowed program: start it from a desktop session, or" >&2
  echo "     use scripts/screenshots.sh to render its pages to PNG files headless." >&2
  exit 2
fi

"$here/setup.sh"
source "$here/build.sh"
mkdir -p build
# The program alone, without the tests.
kestrova_build_windows i686 app-i686 -DKESTROVA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null

source "$here/wine/wine.sh"
kestrova_wine_env "$KESTROVA_CACHE/wine"
kestrova_wine_start
rc=0
/usr/lib/wine/wine build/app-i686/shell/kestrova.exe || rc=$?
kestrova_wine_stop
exit $rc
