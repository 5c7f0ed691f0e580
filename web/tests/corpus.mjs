// A generated corpus of requests for the web page's pages (web_pages.h), the
// same from any machine: `node corpus.mjs CASES_PER_COMMAND` writes one
// request a line. Most field texts are numbers in the field's usual range,
// typed in the ways people type them; some are empty, some odd (full-width
// digits, Shift-JIS trail bytes, hexadecimal, overflows, words). Now and
// then a field that the command does not read holds a text too.
import fs from "node:fs";
import { LoadKestrova } from "../site/kestrova.mjs";

const perCommand = Number(process.argv[2] ?? 2000);
const here = new URL(".", import.meta.url).pathname;
const kestrova = await LoadKestrova(fs.readFileSync(process.argv[3] ?? `${here}/../../build/web/kestrova.wasm`));

// A small fixed generator (mulberry32): the corpus is part of the test.
let seed = 0x4b657374;
function Random() {
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const Pick = (list) => list[Math.floor(Random() * list.length)];
const Between = (low, high) => low + Random() * (high - low);
const LogBetween = (low, high) => Math.exp(Between(Math.log(low), Math.log(high)));

// The usual range of each field by its symbol: [low, high, whole number,
// logarithmic].
const Ranges = {
  a: [0.01, 3000, false, true], n: [0, 400, true, false], B: [0, 100, false, false],
  Bt: [0.005, 100, false, true], r: [0, 100, false, false], "P(>0)": [0.005, 99.99, false, true],
  Lq: [0.001, 100, false, true], h: [1, 600, false, false], Wq: [0.01, 600, false, true],
  T: [0, 300, false, false], "P(>T)": [0.005, 99.99, false, true],
  calls: [1, 20000, true, true], interval: [60, 7200, true, false], aht: [10, 900, false, false],
  patience: [1, 900, false, true], agents: [1, 400, true, false], sl_target: [1, 99.9, false, false],
  abandon_max: [0.1, 50, false, true], asa_max: [1, 300, false, true],
  occupancy_max: [30, 100, false, false], shrinkage: [0, 60, false, false],
  sources: [1, 400, true, false], lines: [0, 200, true, false], beta: [0.0001, 5, false, true],
  alpha: [0.0001, 0.9999, false, true], target: [0.001, 90, false, true],
};
const Odd = ["5Ｆ3", "１２", "1e-400", "4.9e-324", "1e-320", "inf", "-inf", "nan", "&H1F", "1,000",
  "99.995", "16777217", "2e18", "1e10", "0e400", "5e1.25", "呼量", "abc", "-1", "0", ".5", "5.",
  "1e", "--1", "+3", " 12 ", "\t7", "1 2", "0x10", "１．５", "１０ｅ２", "ｱｲｳ", "😀", "〜", "−5", "1e308",
  "-0", "00012", "3.", "1d2", "1E+2", "2.5e-3"];

function Typed(value, whole) {
  let text;
  const style = Random();
  if (whole && style < 0.9) text = String(Math.round(value));
  else if (style < 0.55) text = value.toFixed(Math.floor(Random() * 5));
  else if (style < 0.8) text = String(value);
  else if (style < 0.9) text = value.toExponential(Math.floor(Random() * 6));
  else text = value.toPrecision(1 + Math.floor(Random() * 8));
  const dress = Random();
  if (dress < 0.03) text = ` ${text}`;
  else if (dress < 0.05) text = `${text} `;
  else if (dress < 0.06) text = `\t${text}`;
  else if (dress < 0.07) text = `+${text}`;
  return text;
}

// The service-level definitions are names.
const Definitions = ["sl", "sl_answered", "sl_wait", "sl_virtual", "SL", "sla"];
// The call-centre and Engset commands refuse a case for any odd field of
// their many, so that each odd text there is rarer; and they take one of
// two ways to give a quantity.
const Strict = { ErlangACommand: 0.25, ErlangAAgentsCommand: 0.25, EngsetCommand: 0.4, EngsetLinesCommand: 0.4 };
const Ways = [["CallsInput", "TrafficInput"], ["BetaInput", "AlphaInput"]];

function FieldText(field, oddness) {
  const kind = Random();
  if (kind < 0.06 * oddness) return "";
  if (kind < 0.16 * oddness) return Pick(Odd);
  if (field.symbol === "sl_definition") return Pick(Definitions);
  const [low, high, whole, log] = Ranges[field.symbol] ?? [0, 100, false, false];
  const value = log ? LogBetween(low, high) : Between(low, high);
  return Typed(value, whole);
}

const lines = [];
for (const page of kestrova.pages) {
  for (const command of page.commands) {
    const oddness = Strict[command.name] ?? 1;
    for (let i = 0; i < perCommand; ++i) {
      const parts = [command.name];
      // Mostly one of two ways, now and then both or neither.
      const leftOut = new Set();
      for (const way of Ways) {
        const choice = Random();
        if (choice < 0.45) leftOut.add(way[0]);
        else if (choice < 0.9) leftOut.add(way[1]);
        else if (choice < 0.95) leftOut.add(way[0]).add(way[1]);
      }
      for (const field of page.fields) {
        const reads = command.reads.includes(field.id);
        const way = Ways.find((w) => w.includes(field.control));
        // A field the command reads is left out now and then.
        if (way ? leftOut.has(field.control) : reads ? Random() < 0.1 * oddness : Random() > 0.05) continue;
        parts.push(String(field.id), FieldText(field, oddness));
      }
      lines.push(parts.join("\0"));
    }
  }
}
process.stdout.write(lines.join("\n") + "\n");
