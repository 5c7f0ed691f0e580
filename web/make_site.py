#!/usr/bin/env python3
"""The web page as one HTML file with everything inlined: the style, the
scripts, the page tables and the module (base64), so that it works from
file:// and as a plain static file. Its Content-Security-Policy allows only
its own inline script and style, the module's compilation and the worker
it starts from a blob: the page makes no request after it has loaded.

    make_site.py OUT.html SITE_DIR PAGE_TABLES.json KESTROVA.wasm"""

import base64
import hashlib
import os
import re
import sys


def Hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def Script(site, names):
    """The scripts `names` as one script: no imports between files."""
    parts = []
    for name in names:
        with open(os.path.join(site, name), encoding="utf-8") as f:
            source = f.read()
        source = re.sub(r"^import [^\n]*\n", "", source, flags=re.M)
        parts.append(re.sub(r"^export ", "", source, flags=re.M))
    return "\n".join(parts)


def main(out, site, tables, module):
    read = lambda path: open(path, encoding="utf-8").read()
    script = Script(site, ("kestrova.mjs", "page.mjs"))
    # The worker of the batch program's runs, which the page starts from a blob.
    worker = Script(site, ("kestrova.mjs", "csv_worker.mjs"))
    style = read(os.path.join(site, "style.css"))
    policy = ("default-src 'none'; script-src " + Hash(script) + " 'wasm-unsafe-eval'; "
              "worker-src blob:; style-src " + Hash(style) + "; base-uri 'none'; form-action 'none'")
    with open(module, "rb") as f:
        encoded = base64.b64encode(f.read()).decode()
    page = read(os.path.join(site, "index.html"))
    inert = lambda text: text.replace("</", "<\\/")
    for key, value in (("POLICY", policy), ("STYLE", style), ("MODULE", encoded),
                       ("TABLES", inert(read(tables).strip())), ("WORKER", inert(worker)),
                       ("SCRIPT", script)):
        page = page.replace("@" + key + "@", value, 1)
    with open(out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main(*sys.argv[1:])
