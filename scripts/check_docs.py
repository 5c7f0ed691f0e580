#!/usr/bin/env python3
"""Checks the Japanese user guide against the programs it describes.

Usage: check_docs.py PROGRAM ROOT CALC [RUNNER ...]
       check_docs.py --examples ROOT CALC

PROGRAM is the built Windows program (kestrova.exe), ROOT the source tree,
CALC the built batch program (kestrova-calc.exe); RUNNER, when given, is
the command that runs CALC (/usr/lib/wine/wine for a Windows build on
Linux). The native kestrova-calc serves as CALC too: it holds the same
Shift-JIS texts.

A message table is a table headed | メッセージ | キャプション | 意味 | 直し方 |.
A message that the program completes with a number is quoted as its fixed
part followed by "…", and that part ends in "> ".

The pages' messages, in the message tables of docs/ja/messages.md:
1. Every message and caption quoted is a text of the program: one of the
   message and caption literals of the page command sources, and its
   Shift-JIS bytes are in PROGRAM.
2. Every message and caption literal of those sources is quoted.

The batch program's own commands (the command rows of erlanga/ and
engset/), in the message tables of BATCH_PAGE:
3. Every caption quoted is a caption literal of their sources, and every
   message quoted is either a message literal of their sources or a
   composed message: the name of a field as a strict rule of their sources
   gives it (StrictRule Patience{.id = PatienceInput, .name =
   "平均待ち許容時間"_sjis, ...}) followed by one
   of the forms of pageops/strict_fields.cpp: "が必要", "が数値でない",
   "が整数でない > …" or "範囲(LOW～HIGH)外 > …" ("範囲(LOW～HIGH、inf)外 > …",
   an end not in the range marked "超" after LOW, "未満" after HIGH),
   whose fixed parts are literals of that file. The Shift-JIS bytes of each
   literal, and of each part of a composed message, are in CALC.
4. Every composed message quoted, with its caption, is one that CALC gives:
   the checker runs each of those commands once on a CSV of probe rows
   (valid rows, and each field read emptied, made a text, a fraction,
   very small, very large, 0, 1e12 and inf in turn) and collects the
   messages and captions of the refused rows, their numbers made "…".
5. Every message and caption the probes give is quoted, and so is every
   message and caption literal of those sources; every field name of
   their strict rules and every fixed part of strict_fields.cpp stands in
   some quoted message.

And for every page:
6. Every image and local link in README.ja.md and docs/ja/*.md points to a
   file that exists, relative to the page, and a link to a heading of a
   page (page.md#見出し) to a heading that page has.

With --examples (check_docs.py --examples ROOT CALC), the examples of
README.ja.md and docs/ja/*.md instead:
7. Each console block whose commands ("$ ...") run kestrova-calc is run
   by bash, a command a line, in a directory of the page's own with CALC
   as kestrova-calc, stdout and stderr on one terminal as a user sees
   them; what the terminal shows, lines ended by CRLF or LF alike, is the
   block byte for byte, the prompts' lines included. A line "…" alone in a
   block stands for lines left out.
8. The files they read are made as the page gives them: a block of a
   file's lines (not console) after a paragraph that names the file in
   backticks (`traffic.csv`) is that file, and a sentence of the form
   「（`ja.csv` は `呼量,回線数` と `10,15` の 2 行です。）」 describes one
   (「Shift-JIS で」 or 「UTF-16 で」 before the lines for those encodings,
   UTF-16 little-endian with a byte-order mark as Excel writes it). A block of lines that
   names a file an earlier command wrote is the first lines of that file
   instead, and a file written under a path that the source tree holds
   (docs/ja/images/...) must be the same bytes as that one. A file an
   example writes under the name of an image the page shows
   (`--svg erlanga-agents.svg` and ![…](images/erlanga-agents.svg)) must
   be the same bytes as that image: the guide's charts are the program's.
9. The Windows examples, lines "> kestrova-calc.exe ..." (コマンドプロンプト)
   and "PS> .\kestrova-calc.exe ..." (PowerShell), run CALC with the words
   after the program (quoted as both shells quote them), a cmd line's
   "> FILE" writing stdout to FILE; "echo %ERRORLEVEL%" and
   "echo $LASTEXITCODE" show the status before. What follows a command,
   up to the next prompt, is its stdout and stderr (read through a pipe,
   in the encoding --encoding names, the notes of stderr first). PowerShell lines must name the
   program as .\kestrova-calc.exe and write files with -o, never ">":
   Windows PowerShell 5.1's ">" re-encodes the output.

Without --examples, the Windows examples (9) are run too, by RUNNER CALC:
the Windows build under Wine.

Prints each failure and exits with 1 when there is one, else with 0.
"""

import csv
import difflib
import io
import os
import pathlib
import pty
import re
import select
import shlex
import subprocess
import sys
import tempfile
import termios
import time

from cpp_literals import Decoded, Literals

TABLE_HEADER = ["メッセージ", "キャプション", "意味", "直し方"]
NUMBER_TAIL = "…"
# The sources of the commands' messages and captions, and of those that
# several pages share.
COMMAND_SOURCES = ["erlangb/*_commands.*", "exterlangb/*_commands.*", "erlangc/*_commands.*",
                   "pageops/page_messages.h"]

# The batch program's own commands: their message tables, their sources,
# the shared texts they may name, and the sources of their composed
# messages.
BATCH_PAGE = "docs/ja/erlanga-engset.md"
BATCH_SOURCES = ["erlanga/*_commands.*", "engset/*_commands.*"]
SHARED_TEXTS = "pageops/page_messages.h"
STRICT_SOURCES = ["pageops/strict_fields.*"]
# The forms of the composed messages, after the field's name; each text in
# them is a literal of STRICT_SOURCES.
COMPOSED_FORMS = [
    (re.compile(r"が必要"), ["が必要"]),
    (re.compile(r"が数値でない"), ["が数値でない"]),
    (re.compile(r"が整数でない > …"), ["が整数でない > "]),
    (re.compile(r"範囲\((-?[0-9.]+)(超)?～(-?[0-9.]+)(未満)?\)外 > …"), ["範囲", "～", "外 > "]),
    (re.compile(r"範囲\((-?[0-9.]+)(超)?～(-?[0-9.]+)(未満)?、inf\)外 > …"),
     ["範囲", "～", "、inf)", "外 > "]),
]
# Rows that each batch command computes (its fields by their short names),
# and the texts each field read takes in turn in the probes.
BATCH_BASE_ROWS = {
    "erlanga": [{"a": "10", "aht": "180", "patience": "60", "agents": "12"},
                {"calls": "200", "aht": "180", "patience": "60", "agents": "12"}],
    "erlanga-agents": [{"a": "10", "aht": "180", "patience": "60", "sl_target": "80"},
                       {"calls": "200", "aht": "180", "patience": "60", "sl_target": "80"}],
    "engset": [{"sources": "10", "lines": "3", "beta": "0.1"},
               {"sources": "10", "lines": "3", "alpha": "0.1"}],
    "engset-lines": [{"sources": "10", "beta": "0.1", "target": "1"},
                     {"sources": "10", "alpha": "0.1", "target": "1"}],
}
PROBE_TEXTS = ["", "x", "1.5", "-1e300", "1e300", "0", "1e12", "inf"]


def StringLiterals(source):
    """The ordinary string literals of a C++ source, comments skipped."""
    return [Decoded(body) for _, _, quote, body, _ in Literals(source) if quote == '"']


def NonAscii(text):
    return any(ord(c) > 127 for c in text)


def SourceLiterals(root, patterns):
    """The non-ASCII literals of the sources that `patterns` name."""
    texts = set()
    for pattern in patterns:
        for path in sorted(root.glob(pattern)):
            texts.update(t for t in StringLiterals(path.read_text(encoding="utf-8")) if NonAscii(t))
    return texts


def ProgramTexts(root):
    """The messages and captions of the commands: the non-ASCII literals of
    their sources (every other literal there is ASCII)."""
    return SourceLiterals(root, COMMAND_SOURCES)


def SourceText(root, patterns):
    return "\n".join(path.read_text(encoding="utf-8")
                     for pattern in patterns for path in sorted(root.glob(pattern)))


def BatchTexts(root):
    """The batch commands' texts: (messages and captions, field names,
    fixed parts of composed messages). The messages and captions are the
    non-ASCII literals of their sources that are no field name of a strict
    rule, and the shared texts that those sources name."""
    source = SourceText(root, BATCH_SOURCES)
    names = set(re.findall(r'StrictRule\s+\w+\s*\{\s*(?:\.id\s*=\s*)?\w+\s*,\s*(?:\.name\s*=\s*)?"([^"]+)"',
                           source))
    texts = SourceLiterals(root, BATCH_SOURCES) - names
    shared = (root / SHARED_TEXTS).read_text(encoding="utf-8")
    for name, text in re.findall(r'constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"([^"]*)"', shared):
        if re.search(r"\b" + name + r"\b", source):
            texts.add(text)
    return texts, names, SourceLiterals(root, STRICT_SOURCES)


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


def QuotedTexts(rows, path, failures):
    """(line number, message, caption) of the rows, each cell's one code
    span; failures for cells that are not one, or a "…" out of place."""
    quoted = []
    for number, messageCell, captionCell in rows:
        texts = []
        for kind, cell in (("message", messageCell), ("caption", captionCell)):
            where = f"{path}:{number}: {kind}"
            text = CodeSpan(cell)
            if text is None:
                failures.append(f"{where}: not one text in backticks: {cell}")
            elif text.endswith(NUMBER_TAIL) and (
                    kind == "caption" or not text[: -len(NUMBER_TAIL)].endswith("> ")):
                failures.append(f"{where}: only a message ending in '> ' takes '…': {cell}")
            texts.append(text)
        if None not in texts:
            quoted.append((number, texts[0], texts[1]))
    return quoted


def WithNumberTail(message):
    """A message as the tables quote it: a number after "> " made "…"."""
    at = message.rfind("> ")
    return message if at < 0 else message[: at + 2] + NUMBER_TAIL


def BatchCommands(root):
    """The short names of the batch program's own commands."""
    return re.findall(r'\{"\w+Command", "([\w-]+)", \w+Command,', SourceText(root, BATCH_SOURCES))


def RunCalc(calc, arguments, stdin=""):
    run = subprocess.run(calc + arguments, input=stdin.encode("utf-8"), capture_output=True,
                         timeout=600)
    return run.returncode, run.stdout.decode("utf-8", "replace"), run.stderr.decode(
        "utf-8", "replace")


def ReadFields(calc):
    """{command: the short names of the fields it reads}, from --help."""
    status, out, err = RunCalc(calc, ["--help"])
    fields = {}
    command = None
    for line in out.splitlines():
        words = line.split()
        if line.startswith("  ") and not line.startswith("   ") and words:
            command = words[0]
        elif command and words and words[0] == "reads:":
            fields[command] = [group.strip().split(",")[0].split(" or ")[0]
                               for group in line.strip()[len("reads:"):].split(";")
                               if group.strip()]
    return fields


def ProbedMessages(calc, commands, failures):
    """{(message as quoted, caption): the command} of every refusal of the
    probe rows of each command."""
    produced = {}
    read = ReadFields(calc)
    for command in commands:
        bases = BATCH_BASE_ROWS.get(command)
        fields = read.get(command)
        if bases is None or not fields:
            failures.append(f"the batch command {command} has no probe rows or no fields read "
                            f"(BATCH_BASE_ROWS in check_docs.py, --help)")
            continue
        rows = [dict(base) for base in bases]
        for base in bases:
            for field in fields:
                for text in PROBE_TEXTS:
                    row = dict(base)
                    row[field] = text
                    rows.append(row)
        table = io.StringIO()
        writer = csv.writer(table, lineterminator="\n")
        writer.writerow(fields)
        for row in rows:
            writer.writerow([row.get(field, "") for field in fields])
        status, out, err = RunCalc(calc, [command, "--csv", "-", "--quiet", "--jobs", "1"],
                                   table.getvalue())
        records = list(csv.reader(io.StringIO(out)))
        if status not in (0, 1) or len(records) != len(rows) + 1:
            failures.append(f"the probes of {command} did not run (status {status}): {err.strip()}")
            continue
        header = records[0]
        message, caption = header.index("message"), header.index("caption")
        for k, record in enumerate(records[1:]):
            if k < len(bases) and record[message]:
                failures.append(f"the probe row {rows[k]} of {command} is refused: {record[message]}")
            if record[message]:
                produced.setdefault((WithNumberTail(record[message]), record[caption]), command)
    return produced


def ComposedParts(message, names):
    """The literal parts of a composed message, or None when it is none."""
    for name in sorted(names, key=len, reverse=True):
        if message.startswith(name):
            rest = message[len(name):]
            for form, parts in COMPOSED_FORMS:
                match = form.fullmatch(rest)
                if match:
                    ends = [g for g in match.groups() if g in ("超", "未満")]
                    return [name] + parts + ends
    return None


def CheckBatchMessages(calc, runner, root):
    failures = []
    binary = calc.read_bytes()
    texts, names, fragments = BatchTexts(root)
    if not texts or not names or not fragments:
        failures.append("no message, caption, field name or composed part literals found in the "
                        "batch commands' sources")
    page = root / BATCH_PAGE
    if not page.is_file():
        return failures + [f"{page}: missing"]
    rows = QuotedTexts(QuotedRows(page), page, failures)
    if not rows:
        failures.append(f"{page}: no message table")
    commands = BatchCommands(root)
    if not commands:
        failures.append(f"{BATCH_SOURCES}: no batch commands found")
    produced = ProbedMessages(runner + [str(calc)], commands, failures)

    def InBinary(where, text):
        try:
            encoded = text.encode("cp932")
        except UnicodeEncodeError:
            failures.append(f"{where}: has no Shift-JIS form: {text!r}")
            return
        if encoded not in binary:
            failures.append(f"{where}: not in {calc}: {text!r}")

    quoted = set()
    quotedTexts = set()
    for number, message, caption in rows:
        where = f"{page}:{number}"
        quoted.add((message, caption))
        quotedTexts.update((message, caption))
        if caption not in texts:
            failures.append(f"{where}: caption: not a caption of the batch commands: {caption!r}")
        else:
            InBinary(f"{where}: caption", caption)
        fixed = message[: -len(NUMBER_TAIL)] if message.endswith(NUMBER_TAIL) else message
        if fixed in texts:
            InBinary(f"{where}: message", fixed)
            continue
        parts = ComposedParts(message, names)
        if parts is None:
            failures.append(f"{where}: message: neither a message of the batch commands nor a "
                            f"field name with a form of {STRICT_SOURCES[0]}: {message!r}")
            continue
        for part in parts[1:]:
            if part not in fragments:
                failures.append(f"{where}: message: {part!r} is no literal of {STRICT_SOURCES[0]}")
        for part in parts:
            InBinary(f"{where}: message", part)
        if (message, caption) not in produced:
            failures.append(f"{where}: kestrova-calc gives no {message!r} with the caption "
                            f"{caption!r}")
    for (message, caption), command in sorted(produced.items()):
        if (message, caption) not in quoted:
            failures.append(f"{page}: {command} gives {message!r} with the caption {caption!r}, "
                            "quoted in no message table")
    for text in sorted(texts):
        if text not in quotedTexts and text + NUMBER_TAIL not in quotedTexts:
            failures.append(f"{page}: the batch commands' text {text!r} is in no message table")
    for text in sorted(names | fragments):
        if not any(text in message for message, _ in quoted):
            failures.append(f"{page}: {text!r} stands in no quoted message")
    return failures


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


def Anchors(page):
    """The anchors of a page's headings, as GitHub makes them: lower case,
    punctuation dropped, spaces as hyphens, a repeated one numbered."""
    anchors, seen = set(), {}
    fenced = False
    for line in page.read_text(encoding="utf-8").splitlines():
        if line.startswith("```"):
            fenced = not fenced
        match = None if fenced else re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not match:
            continue
        text = re.sub(r"`|\*\*|<[^>]+>", "", match.group(1)).lower()
        slug = "".join(c for c in text if c.isalnum() or c in " -_").replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        anchors.add(slug if count == 0 else f"{slug}-{count}")
    return anchors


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
                target, _, anchor = (match.group(1) or match.group(2)).partition("#")
                if re.match(r"[a-z]+:", target):
                    continue
                linked = page.parent / target if target else page
                if not linked.exists():
                    failures.append(f"{page}:{number}: {target} does not exist")
                elif anchor and linked.suffix == ".md" and anchor not in Anchors(linked):
                    failures.append(f"{page}:{number}: {target}#{anchor}: no such heading")
    return failures


# The examples: the pages, their fenced blocks, a file named in a
# paragraph, and a file described in a sentence.
GUIDE_PAGES = ["README.ja.md", "docs/ja/*.md"]
FENCE = re.compile(r"^\s*```\s*(\S*)\s*$")
FILE_NAME = re.compile(r"`([\w./-]+\.[A-Za-z0-9]+)`")
DESCRIBED_FILE = re.compile(
    r"`([\w./-]+\.[A-Za-z0-9]+)` は\s*(?:(Shift-JIS|UTF-16) で)?\s*"
    r"((?:`[^`]*`\s*(?:と|、)\s*)*`[^`]*`)\s*の (\d+) 行です")
ENCODE = {"": lambda text: text.encode("utf-8"),
          "Shift-JIS": lambda text: text.encode("cp932"),
          "UTF-16": lambda text: b"\xff\xfe" + text.encode("utf-16-le")}
COMMAND = re.compile(r"(?:^|[\s|;&(])kestrova-calc(?:\s|$)")
PROMPT = "$ "
LEFT_OUT = "…"
# The progress line and its eraser, should a slow run show one.
PROGRESS = re.compile(r"\r\d+ done, [^\r\n]*|\r {20,}\r")
EXAMPLE_SECONDS = 120


def Blocks(page):
    """(line number, info, lines, the paragraph before) of the fenced
    blocks of a page; the lines without the fence's indent."""
    blocks, prose, inside = [], [], None
    for number, line in enumerate(page.read_text(encoding="utf-8").splitlines(), 1):
        fence = FENCE.match(line)
        if inside is None:
            if fence:
                indent = len(line) - len(line.lstrip())
                paragraph = "\n".join(prose).strip().split("\n\n")[-1]
                inside = (number, fence.group(1), [], paragraph)
                prose = []
            else:
                prose.append(line)
        elif fence and not fence.group(1):
            blocks.append(inside)
            inside = None
        else:
            inside[2].append(line[indent:] if not line[:indent].strip() else line.lstrip())
    return blocks


def RunOnTerminal(script, work, calc):
    """What a terminal shows of a bash script run in `work`, with
    kestrova-calc on the PATH: stdout and stderr, in the order written."""
    tools = work / ".bin"
    tools.mkdir(exist_ok=True)
    wrapper = tools / "kestrova-calc"
    wrapper.write_text(f"#!/bin/sh\nexec {ShellQuoted(calc)} \"$@\"\n")
    wrapper.chmod(0o755)
    env = dict(os.environ, PATH=f"{tools}:{os.environ.get('PATH', '')}", LC_ALL="C.UTF-8")
    main, terminal = pty.openpty()
    modes = termios.tcgetattr(terminal)
    modes[1] &= ~termios.OPOST  # the bytes as written, no LF made CRLF
    termios.tcsetattr(terminal, termios.TCSANOW, modes)
    run = subprocess.Popen(["bash", "--noprofile", "--norc", "-c", script], cwd=work, env=env,
                           stdin=subprocess.DEVNULL, stdout=terminal, stderr=terminal,
                           start_new_session=True)
    os.close(terminal)
    shown = bytearray()
    deadline = time.monotonic() + EXAMPLE_SECONDS
    while time.monotonic() < deadline:
        ready, _, _ = select.select([main], [], [], 1)
        if ready:
            try:
                part = os.read(main, 65536)
            except OSError:
                part = b""
            if not part:
                break
            shown += part
    os.close(main)
    try:
        run.wait(timeout=max(1, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        run.kill()
        run.wait()
        shown += b"\n(timed out)\n"
    return shown.decode("utf-8", "replace")


def Matches(expected, shown):
    """Whether the lines shown are the block's, a "…" line standing for
    one or more lines."""
    pattern = "".join("(?:[^\n]*\n)+" if line == LEFT_OUT else re.escape(line) + "\n"
                      for line in expected)
    return re.fullmatch(pattern, shown) is not None


def DescribedFiles(text):
    """{name: bytes, or None when the count is wrong} of the files that
    sentences of the page describe."""
    files = {}
    for name, encoding, lines, count in DESCRIBED_FILE.findall(text):
        content = re.findall(r"`([^`]*)`", lines)
        files[name] = (ENCODE[encoding]("".join(line + "\n" for line in content))
                       if len(content) == int(count) else None)
    return files


def CheckExamples(calc, root, runner=None):
    """The examples of the guide's pages: with no runner, the bash examples
    on a terminal and the Windows examples, both by the native CALC; with a
    runner (the Windows build's, maybe none), the Windows examples only."""
    failures = []
    pages = [page for pattern in GUIDE_PAGES for page in sorted(root.glob(pattern))]
    examples = 0
    windows = [str(calc)] if runner is None else runner + [str(calc)]
    for page in pages:
        blocks = Blocks(page)
        if not any(IsExample(lines) or IsWindowsExample(lines) for _, _, lines, _ in blocks):
            continue
        images = PageImages(page)
        with tempfile.TemporaryDirectory() as directory:
            work = pathlib.Path(directory)
            made = set()
            prose = re.sub(r"```.*?```", "", page.read_text(encoding="utf-8"), flags=re.S)
            for name, data in DescribedFiles(prose).items():
                if data is None:
                    failures.append(f"{page}: `{name}`: the lines described are not as many as "
                                    "the sentence says")
                    continue
                (work / name).write_bytes(data)
                made.add(name)
            for number, info, lines, before in blocks:
                where = f"{page}:{number}"
                if IsWindowsExample(lines):
                    examples += 1
                    failures += RunWindowsExample(where, lines, work, root, windows, images)
                    continue
                if IsExample(lines):
                    if runner is not None:
                        continue
                    if not lines[0].startswith(PROMPT):
                        failures.append(f"{where}: the block does not start with a command")
                        continue
                    examples += 1
                    failures += RunExample(where, lines, work, root, calc, images)
                    continue
                if info == "console" or not FILE_NAME.findall(before):
                    continue
                name = FILE_NAME.findall(before)[-1]
                path = work / name
                if path.is_file() and name not in made:
                    written = WrittenText(path.read_bytes()).replace("\r\n", "\n")
                    if not written.startswith("".join(line + "\n" for line in lines)):
                        failures.append(f"{where}: not the first lines of {name} as written:\n"
                                        + written[:2000])
                else:
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text("".join(line + "\n" for line in lines), encoding="utf-8")
                    made.add(name)
    if examples == 0:
        failures.append("no example of kestrova-calc found in the guide")
    return failures


def WrittenText(data):
    """The text of a file the program wrote, in whichever of its encodings."""
    if data.startswith(b"\xff\xfe"):
        return data[2:].decode("utf-16-le", "replace")
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp932", "replace")


def PageImages(page):
    """{file name: path} of the local images a page shows."""
    images = {}
    for target in re.findall(r"!\[[^\]]*\]\(\s*<?([^)\s>]+)", page.read_text(encoding="utf-8")):
        if not re.match(r"[a-z]+:", target):
            images[pathlib.PurePath(target).name] = page.parent / target
    return images


def WrittenFailures(where, work, before, root, images):
    """Files an example wrote that must be the source tree's or the page's
    image: under a path of the source tree, or under an image's name."""
    failures = []
    for path in sorted(work.rglob("*")):
        relative = path.relative_to(work)
        if (not path.is_file() or relative.parts[0] == ".bin"
                or before.get(path) == path.stat().st_mtime_ns):
            continue
        if (root / relative).is_file() and path.read_bytes() != (root / relative).read_bytes():
            failures.append(f"{where}: {relative} as written differs from the source tree's")
        image = images.get(path.name)
        if image is not None and image.is_file() and path.read_bytes() != image.read_bytes():
            failures.append(f"{where}: {relative} as written differs from the page's image {image}")
    return failures


def IsExample(lines):
    return any(line.startswith(PROMPT) and COMMAND.search(line[len(PROMPT):]) for line in lines)


def RunExample(where, lines, work, root, calc, images):
    """Runs a console block's commands and compares what they show."""
    failures = []
    script = ["set +e"]
    for line in lines:
        if line.startswith(PROMPT):
            command = line[len(PROMPT):]
            # Folders of the source tree that a command writes into.
            for word in command.split():
                folder = pathlib.Path(word).parent
                if "/" in word and not pathlib.Path(word).is_absolute() and (root / folder).is_dir():
                    (work / folder).mkdir(parents=True, exist_ok=True)
            # The prompt's line, keeping the status of the command before.
            script.append("status=$?; printf '%s\\n' " + ShellQuoted(line) + "; (exit $status)")
            script.append(command)
    before = {path: path.stat().st_mtime_ns for path in work.rglob("*") if path.is_file()}
    shown = RunOnTerminal("\n".join(script) + "\n", work, calc)
    shown = PROGRESS.sub("", shown).replace("\r\n", "\n")
    if not Matches(lines, shown):
        difference = difflib.unified_diff(lines, shown.splitlines(), "the guide", "kestrova-calc",
                                          lineterm="")
        failures.append(f"{where}: the example shows otherwise:\n" + "\n".join(difference))
    return failures + WrittenFailures(where, work, before, root, images)


# The Windows examples: コマンドプロンプト's prompt and PowerShell's, the
# program as each shell names it, and the lines that show the status.
CMD_PROMPT, PS_PROMPT = "> ", "PS> "
WINDOWS_PROGRAM = {CMD_PROMPT: ("kestrova-calc.exe", "kestrova-calc"),
                   PS_PROMPT: (".\\kestrova-calc.exe",)}
WINDOWS_STATUS = {CMD_PROMPT: "echo %ERRORLEVEL%", PS_PROMPT: "echo $LASTEXITCODE"}
OUTPUT_ENCODING = {"cp932": "cp932", "utf-16": "utf-16", "utf-8-bom": "utf-8-sig"}


def WindowsPrompt(line):
    for prompt in (PS_PROMPT, CMD_PROMPT):
        if line.startswith(prompt):
            return prompt
    return None


def IsWindowsExample(lines):
    return any(WindowsPrompt(line) and "kestrova-calc" in line for line in lines)


def RunWindowsCommand(where, prompt, command, work, windows):
    """(failures, status, what the command shows) of one Windows line."""
    # Both shells take a backslash as it is, quotes as bash does.
    lexer = shlex.shlex(command, posix=True)
    lexer.whitespace_split, lexer.escape = True, ""
    words = list(lexer)
    if not words or words[0] not in WINDOWS_PROGRAM[prompt]:
        shell = "PowerShell" if prompt == PS_PROMPT else "コマンドプロンプト"
        return [f"{where}: {shell} runs the program here as {WINDOWS_PROGRAM[prompt][0]}: "
                f"{command}"], None, ""
    arguments, output = words[1:], None
    if ">" in arguments:
        at = arguments.index(">")
        if prompt == PS_PROMPT:
            return [f"{where}: PowerShell writes a file with -o, not '>' (Windows PowerShell "
                    f"5.1 re-encodes what '>' writes): {command}"], None, ""
        if at != len(arguments) - 2:
            return [f"{where}: '>' takes one file name, at the end: {command}"], None, ""
        arguments, output = arguments[:at], arguments[at + 1]
    encoding = "utf-8"
    for k, word in enumerate(arguments):
        value = (arguments[k + 1] if word == "--encoding" and k + 1 < len(arguments)
                 else word[len("--encoding="):] if word.startswith("--encoding=") else None)
        if value is not None:
            encoding = OUTPUT_ENCODING.get(value, "utf-8")
    target = open(work / output, "wb") if output else subprocess.PIPE
    try:
        run = subprocess.run(windows + arguments, cwd=work, stdin=subprocess.DEVNULL,
                             stdout=target, stderr=subprocess.PIPE, timeout=EXAMPLE_SECONDS)
    finally:
        if output:
            target.close()
    shown = (run.stdout or b"").decode(encoding, "replace").lstrip("\ufeff")
    # The notes of stderr come before the results (they are written first);
    # stderr is in the encoding of stdout, UTF-8 beside UTF-16.
    notes = run.stderr.decode("utf-8" if encoding == "utf-16" else encoding, "replace")
    shown = notes.lstrip("\ufeff") + shown
    return [], run.returncode, shown.replace("\r\n", "\n")


def RunWindowsExample(where, lines, work, root, windows, images):
    """Runs the Windows lines of a block and compares what they show."""
    failures, expected, shown, status = [], [], "", 0
    before = {path: path.stat().st_mtime_ns for path in work.rglob("*") if path.is_file()}
    for line in lines:
        prompt = WindowsPrompt(line)
        if prompt is None:
            expected.append(line)
            continue
        expected.append(line)
        shown += line + "\n"
        command = line[len(prompt):]
        if command.strip() == WINDOWS_STATUS[prompt]:
            shown += f"{status}\n"
            continue
        problems, status, output = RunWindowsCommand(where, prompt, command, work, windows)
        failures += problems
        shown += output
    if not failures and not Matches(expected, shown):
        difference = difflib.unified_diff(expected, shown.splitlines(), "the guide",
                                          "kestrova-calc", lineterm="")
        failures.append(f"{where}: the example shows otherwise:\n" + "\n".join(difference))
    return failures + WrittenFailures(where, work, before, root, images)


def ShellQuoted(text):
    return "'" + text.replace("'", "'\\''") + "'"


def main(arguments):
    if len(arguments) == 4 and arguments[1] == "--examples":
        failures = CheckExamples(os.path.abspath(arguments[3]), pathlib.Path(arguments[2]))
        for failure in failures:
            print(failure)
        if failures:
            print(f"{len(failures)} problem(s) in the user guide's examples")
            return 1
        print("user guide: every example shows what kestrova-calc shows")
        return 0
    if len(arguments) < 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    program = pathlib.Path(arguments[1])
    root = pathlib.Path(arguments[2])
    calc = pathlib.Path(arguments[3])
    runner = arguments[4:]
    failures = (CheckMessages(program, root) + CheckBatchMessages(calc, runner, root) +
                CheckReferences(root) + CheckExamples(calc.resolve(), root, runner))
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} problem(s) in the user guide")
        return 1
    print("user guide: messages, captions, images, links and Windows examples agree with the "
          "programs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
