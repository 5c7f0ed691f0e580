#!/usr/bin/env python3
"""The web page as one HTML file with everything inlined: the style, the
scripts, the page tables and the module (base64), so that it works from
file:// and as a plain static file. Its Content-Security-Policy allows only
its own inline script and style and the module's compilation: the page
makes no request after it has loaded.

    make_site.py OUT.html SITE_DIR PAGE_TABLES.json KESTROVA.wasm"""

import base64
import hashlib
import os
import re
import sys


def Hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def Script(site):
    """The loader and the page as one module script: no imports between files."""
    parts = []
    for name in ("kestrova.mjs", "page.mjs"):
        with open(os.path.join(site, name), encoding="utf-8") as f:
            source = f.read()
        source = re.sub(r"^import [^\n]*\n", "", source, flags=re.M)
        parts.append(re.sub(r"^export ", "", source, flags=re.M))
    return "\n".join(parts)


def main(out, site, tables, module):
    read = lambda path: open(path, encoding="utf-8").read()
    script = Script(site)
    style = read(os.path.join(site, "style.css"))
    policy = ("default-src 'none'; script-src " + Hash(script) + " 'wasm-unsafe-eval'; "
              "style-src " + Hash(style) + "; base-uri 'none'; form-action 'none'")
    with open(module, "rb") as f:
        encoded = base64.b64encode(f.read()).decode()
    page = read(os.path.join(site, "index.html"))
    for key, value in (("POLICY", policy), ("STYLE", style), ("MODULE", encoded),
                       ("TABLES", read(tables).strip().replace("</", "<\\/")), ("SCRIPT", script)):
        page = page.replace("@" + key + "@", value, 1)
    with open(out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main(*sys.argv[1:])
