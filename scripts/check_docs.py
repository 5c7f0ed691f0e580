#!/usr/bin/env python3
"""Checks the Japanese user guide against the program it describes.

Usage: check_docs.py PROGRAM ROOT

PROGRAM is the built Windows program (kestrova.exe), ROOT the source tree.

1. Every message and caption quoted in the message tables of
   docs/ja/messages.md (tables headed | メッセージ | キャプション | 意味 | 直し方 |)
   is a text of the program: it is one of the message and caption literals
   of the command sources, and its Shift-JIS bytes are in PROGRAM. A message
   that the program completes with a number is quoted as its fixed part
   followed by "…", and that part ends in "> ".
2. Every message and caption literal of the command sources is quoted in
   one of those tables.
3. Every image and local link in README.ja.md and docs/ja/*.md points to a
   file that exists, relative to the page.

Prints each failure and exits with 1 when there is one, else with 0.
"""

import pathlib
import re
import sys

TABLE_HEADER = ["メッセージ", "キャプション", "意味", "直し方"]
NUMBER_TAIL = "…"
# The sources of the commands' messages and captions, and of those that
# several pages share.
COMMAND_SOURCES = ["erlangb/*_commands.*", "exterlangb/*_commands.*", "erlangc/*_commands.*",
                   "pageops/page_messages.h"]


def StringLiterals(source):
    """The ordinary string literals of a C++ source, comments skipped."""
    literals = []
    i = 0
    while i < len(source):
        if source.startswith("//", i):
            end = source.find("\n", i)
            i = len(source) if end < 0 else end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            i = len(source) if end < 0 else end + 2
        elif source[i] in "\"'":
            quote = source[i]
            i += 1
            text = []
            while i < len(source) and source[i] != quote:
                if source[i] == "\\" and i + 1 < len(source):
                    i += 1
                    if source[i] == "u":
                        text.append(chr(int(source[i + 1:i + 5], 16)))
                        i += 4
                    else:
                        text.append({"n": "\n", "t": "\t"}.get(source[i], source[i]))
                else:
                    text.append(source[i])
                i += 1
            if quote == '"':
                literals.append("".join(text))
            i += 1
        else:
            i += 1
    return literals


def ProgramTexts(root):
    """The messages and captions of the commands: the non-ASCII literals of
    their sources (every other literal there is ASCII)."""
    texts = set()
    for pattern in COMMAND_SOURCES:
        for path in sorted(root.glob(pattern)):
            for literal in StringLiterals(path.read_text(encoding="utf-8")):
                if any(ord(c) > 127 for c in literal):
                    texts.add(literal)
    return texts


def TableCells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def QuotedRows(path):
    """(line number, message, caption) of every row of the message tables."""
    rows = []
    lines = path.read_text(encoding="utf-8").splitlines()
    inTable = False
    for number, line in enumerate(lines, 1):
        if not line.lstrip().startswith("|"):
            inTable = False
            continue
        cells = TableCells(line)
        if cells == TABLE_HEADER:
            inTable = True
        elif inTable and not all(re.fullmatch(r":?-+:?", c) for c in cells):
            rows.append((number, cells[0], cells[1]))
    return rows


def CodeSpan(cell):
    """The text of the one code span of a table cell, or None."""
    spans = re.findall(r"`([^`]+)`", cell)
    return spans[0] if len(spans) == 1 else None


def CheckMessages(program, root):
    failures = []
    binary = program.read_bytes()
    texts = ProgramTexts(root)
    if not texts:
        failures.append("no message or caption literals found in the command sources")
    messages = root / "docs" / "ja" / "messages.md"
    rows = QuotedRows(messages)
    if not rows:
        failures.append(f"{messages}: no message table")
    quoted = set()
    for number, messageCell, captionCell in rows:
        for kind, cell in (("message", messageCell), ("caption", captionCell)):
            where = f"{messages}:{number}: {kind}"
            text = CodeSpan(cell)
            if text is None:
                failures.append(f"{where}: not one text in backticks: {cell}")
                continue
            if text.endswith(NUMBER_TAIL):
                text = text[: -len(NUMBER_TAIL)]
                if kind == "caption" or not text.endswith("> "):
                    failures.append(f"{where}: only a message ending in '> ' takes '…': {cell}")
            quoted.add(text)
            if text not in texts:
                failures.append(f"{where}: not a message or caption of the commands: {text!r}")
            try:
                encoded = text.encode("cp932")
            except UnicodeEncodeError:
                failures.append(f"{where}: has no Shift-JIS form: {text!r}")
                continue
            if encoded not in binary:
                failures.append(f"{where}: not in {program}: {text!r}")
    for text in sorted(texts - quoted):
        failures.append(f"{messages}: the program's text {text!r} is in no message table")
    return failures


def CheckReferences(root):
    failures = []
    pages = [root / "README.ja.md"] + sorted((root / "docs" / "ja").glob("*.md"))
    pattern = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)"
                         r"|<img\s[^>]*src=\"([^\"]+)\"")
    for page in pages:
        if not page.is_file():
            failures.append(f"{page}: missing")
            continue
        for number, line in enumerate(page.read_text(encoding="utf-8").splitlines(), 1):
            for match in pattern.finditer(line):
                target = (match.group(1) or match.group(2)).split("#")[0]
                if not target or re.match(r"[a-z]+:", target):
                    continue
                if not (page.parent / target).exists():
                    failures.append(f"{page}:{number}: {target} does not exist")
    return failures


def main(arguments):
    if len(arguments) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    program = pathlib.Path(arguments[1])
    root = pathlib.Path(arguments[2])
    failures = CheckMessages(program, root) + CheckReferences(root)
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} problem(s) in the user guide")
        return 1
    print("user guide: messages, captions, images and links agree with the program")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
