#!/usr/bin/env bash
# Builds the web page and serves it on 127.0.0.1, printing the address;
# Ctrl+C stops the server. The page is one file, build/web/site/index.html,
# which also works opened from disk and can be put on any static server.
#
#   scripts/web.sh [PORT]    (default: a free port)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"

source "$here/build.sh"
kestrova_build_web >&2
exec node "$root/web/serve.mjs" "$root/build/web/site" "${1:-0}"
