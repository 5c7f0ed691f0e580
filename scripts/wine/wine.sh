# Sourced by the scripts that run Kestrova's Windows programs under Wine.
# A prefix of our own, the Japanese locale (code page 932), the pages' font
# "ＭＳ Ｐゴシック" mapped to an installed Japanese font, and a Wine session started with
# its standard streams detached (a session that inherits a pipe keeps its
# reader waiting until the session ends).

KESTROVA_CACHE="${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/kestrova"

# kestrova_wine_env PREFIX: the environment every Wine call here runs with.
kestrova_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
}

# kestrova_reg_import FILE.reg.txt: imports a UTF-8 registry text; Wine reads
# .reg files as UTF-16LE with a byte-order mark.
kestrova_reg_import() {
  local reg; reg="$(mktemp --suffix=.reg)"
  { printf '\xff\xfe'; sed 's/$/\r/' "$1" | iconv -f UTF-8 -t UTF-16LE; } > "$reg"
  /usr/lib/wine/wine reg import "$reg" </dev/null >/dev/null 2>&1
  rm -f "$reg"
}

# kestrova_wine_start [extra.reg.txt ...]: starts this prefix's session (or
# joins a running one), creates or updates the prefix and applies settings.
kestrova_wine_start() {
  local here; here="$(dirname "${BASH_SOURCE[0]}")"
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1 || true
  /usr/lib/wine/wine wineboot -i </dev/null >/dev/null 2>&1
  kestrova_reg_import "$here/settings.reg.txt"
  local extra; for extra in "$@"; do kestrova_reg_import "$extra"; done
  # Settings such as the virtual desktop take effect in a new session. Its
  # services are started here, detached, so that no later client's streams
  # are inherited by them.
  kestrova_wine_stop
  /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1 || true
  /usr/lib/wine/wine wineboot </dev/null >/dev/null 2>&1
  # Debian's Wine looks for its own fonts (Marlett for the caption buttons)
  # where they are not installed.
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
}

kestrova_wine_stop() {
  /usr/lib/wine/wineserver -k </dev/null >/dev/null 2>&1 || true
}
