#!/usr/bin/env bash
# Renders the real program's four pages to PNG files, headless: kestrova.exe
# runs under Wine inside Xvfb, xdotool clicks its tabs and fields as a user
# would, and ImageMagick captures the window.
#   scripts/screenshots.sh [OUTPUT_DIR]     (default docs/screenshots)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cd "$root"
out="$(realpath -m "${1:-docs/screenshots}")"
mkdir -p "$out"

"$here/setup.sh"
source "$here/build.sh"
mkdir -p build
kestrova_build_windows i686 app-i686 -DKESTROVA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null

OUT="$out" xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -eu
  source scripts/wine/wine.sh
  kestrova_wine_env "$KESTROVA_CACHE/wine-shots"
  kestrova_wine_start
  /usr/lib/wine/wine build/app-i686/shell/kestrova.exe </dev/null >/dev/null 2>&1 &
  app=$!
  w=""
  for _ in $(seq 1 100); do
    w=$(xdotool search --name "Kestrova V2.3" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && break; sleep 0.1
  done
  [ -n "$w" ] || { echo "screenshots: the main window did not appear" >&2; exit 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$w")"
  # Window coordinates: the caption drawn by Wine, then the tab row.
  at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
  shot() { sleep 0.5; import -window "$w" "$OUT/$1.png"; echo "screenshots: $OUT/$1.png"; }

  # Each page with a calculation done: the page origin lies at (8, 45).
  at 240 149; xdotool type 10
  at 240 179; xdotool type 15
  at 188 240
  shot erlangb
  at 155 32
  at 245 152; xdotool type 10
  at 245 212; xdotool type 1
  at 245 242; xdotool type 50
  at 190 303
  shot exterlangb
  at 255 32
  at 154 243; xdotool type 10
  at 154 263; xdotool type 15
  at 296 277
  shot erlangc
  # The fourth tab, partly behind the arrows of the row: a click on it scrolls
  # the row. Agents for 80 % in 20 s with at most 5 % abandoned.
  at 330 32
  at 190 70; xdotool type 300
  at 190 90; xdotool type 1800
  at 190 130; xdotool type 240
  at 190 150; xdotool type 120
  at 190 230; xdotool type 80
  at 190 274; xdotool type 5
  at 190 334; xdotool type 30
  at 305 125
  shot erlanga
  xdotool key alt+F4
  wait $app
  kestrova_wine_stop'
