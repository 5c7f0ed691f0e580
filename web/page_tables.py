#!/usr/bin/env python3
"""The windowed program's page layouts for the web page, read from the
pages' own control tables (the PageControl rows of PAGE.cpp: class, text,
place and size of every label, legend, group, field and button) and their
button tables (the ButtonCommand rows: the command of each button).

    page_tables.py OUT.json NAME=PAGE.cpp ...

writes {NAME: {"controls": [...], "commands": {button: command}}}."""

import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import cpp_literals  # noqa: E402

CONTROL = re.compile(
    r'\{\s*(\w+)\s*,\s*"(\w+)"\s*,\s*"((?:[^"\\]|\\.)*)"(?:_sjis)?\s*,'
    r"\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\w+)\s*,")
COMMAND = re.compile(r"\{\s*(\w+)\s*,\s*(\w+)\s*\}")


def WithoutComments(source):
    return re.sub(r"//[^\n]*", "", source)


def Table(source, kind):
    """The body of the one `constexpr KIND NAME[] = {...};` of `source`."""
    found = re.search(r"constexpr\s+" + kind + r"\s+\w+\[\]\s*=\s*\{(.*?)\n\};", source, re.S)
    if found is None:
        raise SystemExit(f"page_tables: no {kind} table")
    return found.group(1)


def Page(path):
    with open(path, encoding="utf-8") as f:
        source = WithoutComments(f.read())
    controls = []
    for symbol, kind, text, x, y, width, height, style in CONTROL.findall(
            Table(source, "PageControl")):
        if kind == "BUTTON" and "Group" in style:
            kind = "GROUP"
        controls.append({"symbol": symbol, "kind": kind, "text": cpp_literals.Decoded(text),
                         "x": int(x), "y": int(y), "width": int(width), "height": int(height),
                         "right": kind == "STATIC" and "Label" in style})
    commands = dict(COMMAND.findall(Table(source, "ButtonCommand")))
    return {"controls": controls, "commands": commands}


def main(argv):
    pages = {}
    for argument in argv[2:]:
        name, path = argument.split("=", 1)
        pages[name] = Page(path)
    with open(argv[1], "w", encoding="utf-8") as f:
        json.dump(pages, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv)
