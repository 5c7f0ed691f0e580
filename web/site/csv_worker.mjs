// kestrova-calc off the page's thread, in the module: on a user's CSV, its
// progress told as it reads, then the rows its commands refused, with the
// lines they start on in the user's file; or a table, with its cells and
// its chart. The page ends the worker to cancel a run.
import { RunKestrovaCalc } from "./kestrova.mjs";

// The most refused rows told one by one; the others are counted.
const ShownRefusals = 10;

// The decoder of bytes written with --encoding `encoding`, or of a file
// whose byte-order mark says otherwise.
function Decoder(bytes, encoding) {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder("utf-16le");
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder("utf-16be");
  if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) return new TextDecoder("utf-8");
  return new TextDecoder(encoding === "cp932" ? "shift_jis" : "utf-8");
}

// The records of a CSV text: each record's cells and the line it starts
// on. A first line "sep=X" names the separator, and is no record.
function* Records(text, separator) {
  let at = 0;
  let line = 1;
  const named = /^sep=(.)\r?\n/i.exec(text);
  if (named) {
    separator = named[1];
    at = named[0].length;
    ++line;
  }
  while (at < text.length) {
    const start = line;
    const cells = [];
    let cell = "";
    let quoted = false;
    for (; at < text.length; ++at) {
      const c = text[at];
      if (quoted) {
        if (c === '"' && text[at + 1] === '"') {
          cell += c;
          ++at;
        } else if (c === '"') quoted = false;
        else cell += c;
        if (c === "\n") ++line;
      } else if (c === '"') quoted = true;
      else if (c === separator) {
        cells.push(cell);
        cell = "";
      } else if (c === "\n") {
        ++line;
        ++at;
        break;
      } else if (c !== "\r") cell += c;
    }
    cells.push(cell);
    yield { line: start, cells };
  }
}

// The records of CSV bytes: separated by `separator` when the command line
// names one, else as the batch program reads and writes them.
function RecordsOf(bytes, encoding, separator) {
  const decoder = Decoder(bytes, encoding);
  return Records(decoder.decode(bytes), separator || (decoder.encoding.startsWith("utf-16") ? "\t" : ","));
}

// The refused rows of the run: how many, and the first ShownRefusals with
// their lines in the input and their messages.
function Refusals(input, output, encoding, separator) {
  const written = RecordsOf(output, encoding, separator);
  const header = written.next().value?.cells ?? [];
  const message = header.findIndex((name) => name.trim().toLowerCase() === "message");
  const read = RecordsOf(input, encoding, separator);
  read.next();
  const refused = { count: 0, first: [] };
  for (const row of written) {
    const source = read.next().value;
    if (message < 0 || (row.cells[message] ?? "") === "") continue;
    if (++refused.count <= ShownRefusals) refused.first.push({ line: source?.line ?? 0, message: row.cells[message] });
  }
  return refused;
}

onmessage = ({ data: { module, args, file, encoding, separator } }) => {
  const input = file ? new Uint8Array(new FileReaderSync().readAsArrayBuffer(file)) : new Uint8Array();
  const step = Math.max(1, Math.floor(input.length / 200));
  let told = 0;
  let result;
  try {
    result = RunKestrovaCalc(module, args, input, (read) => {
      if (read - told < step && read < input.length) return;
      told = read;
      postMessage({ progress: read / Math.max(1, input.length) });
    });
  } catch (error) {
    // The module ended without a word: what the library would have thrown
    // (no memory, most likely) ends it.
    postMessage({ done: { status: 2, output: new Uint8Array(), notes: "", refused: { count: 0, first: [] },
                          cells: [], chart: "", failure: `kestrova-calc: failed: ${error.message}\n` } });
    return;
  }
  const output = new Uint8Array(result.out.reduce((n, c) => n + c.length, 0));
  let at = 0;
  for (const chunk of result.out) {
    output.set(chunk, at);
    at += chunk.length;
  }
  const notes = Decoder(result.err, encoding === "cp932" ? "cp932" : "utf-8").decode(result.err);
  const refused = file && result.status === 1 ? Refusals(input, output, encoding, separator) : { count: 0, first: [] };
  // A table's cells, for the page to show.
  const cells = file || result.status === 2 ? [] : [...RecordsOf(output, encoding, separator)].map((r) => r.cells);
  const chart = new TextDecoder().decode(result.chart.length ? result.chart[0] : new Uint8Array());
  postMessage({ done: { status: result.status, output, notes, failure: result.failure, refused, cells, chart } },
              [output.buffer]);
};
