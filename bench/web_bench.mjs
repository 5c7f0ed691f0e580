// The web page's speed in the system's Chromium (not a test): the time from
// navigation to a page that answers, from file:// and from a server on
// 127.0.0.1; and one evaluation of each command in the page against the
// same requests answered natively (web_dump of an optimised build, its
// start-up taken off); a 100,000-row Erlang B CSV chosen on the page, from
// the click to the result file, against kestrova-calc --jobs 1 on it; and
// the longest pause of the page's thread while a 1,000,000-row CSV runs.
//
//   node bench/web_bench.mjs SITE_DIR CORPUS WEB_DUMP KESTROVA_CALC
//
// Prints Markdown tables and whether the targets are met: ready within
// 300 ms, an evaluation within 1.5 times the native time, the CSV within 3
// times.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import readline from "node:readline";
import { createRequire } from "node:module";

const require = createRequire(new URL("../web/tests/", import.meta.url));
const { chromium } = require("playwright-core");
const [site, corpusPath, dump, calc] = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);
const Loads = 20;
const Rounds = 5;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = spawn(process.execPath, [path.join(here, "..", "web", "serve.mjs"), site], { stdio: ["ignore", "pipe", "inherit"] });
const address = await new Promise((resolve) => readline.createInterface({ input: server.stdout }).once("line", resolve));
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--disable-gpu", "--no-first-run"] });

console.log("| page ready | median (ms) | slowest (ms) |\n| --- | ---: | ---: |");
let slowest = 0;
for (const [name, url] of [["file://", `file://${path.resolve(site, "index.html")}`], ["127.0.0.1", address]]) {
  const times = [];
  for (let i = 0; i < Loads; ++i) {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForSelector("body[data-ready=true]");
    times.push(Number(await page.getAttribute("body", "data-ready-ms")));
    await page.close();
  }
  slowest = Math.max(slowest, ...times);
  console.log(`| ${name} | ${median(times).toFixed(1)} | ${Math.max(...times).toFixed(1)} |`);
}

// The requests of each command, in corpus order.
const byCommand = new Map();
for (const request of fs.readFileSync(corpusPath, "utf8").split("\n").filter(Boolean)) {
  const name = request.split("\0")[0];
  if (!byCommand.has(name)) byCommand.set(name, []);
  byCommand.get(name).push(request);
}

// Native: the fastest of several runs of web_dump on one command's
// requests, less the fastest run on none.
function NativeSeconds(requests) {
  const input = requests.length ? requests.join("\n") + "\n" : "";
  let best = Infinity;
  for (let i = 0; i < Rounds; ++i) {
    const start = process.hrtime.bigint();
    spawnSync(dump, { input, stdio: ["pipe", "ignore", "inherit"] });
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e9);
  }
  return best;
}
const startUp = NativeSeconds([]);

const page = await browser.newPage();
await page.goto(address);
await page.waitForSelector("body[data-ready=true]");
console.log("\n| command | cases | native (µs) | page (µs) | page/native |\n| --- | ---: | ---: | ---: | ---: |");
let worst = 0;
for (const [name, requests] of byCommand) {
  const native = Math.max(0, NativeSeconds(requests) - startUp) / requests.length * 1e6;
  const inPage = await page.evaluate(([batch, rounds]) => {
    let best = Infinity;
    for (let r = 0; r < rounds; ++r) {
      const start = performance.now();
      for (const request of batch) window.kestrova.pressRaw(request);
      best = Math.min(best, performance.now() - start);
    }
    return best / batch.length * 1000;
  }, [requests, Rounds]);
  const ratio = inPage / native;
  worst = Math.max(worst, ratio);
  console.log(`| ${name} | ${requests.length} | ${native.toFixed(2)} | ${inPage.toFixed(2)} | ${ratio.toFixed(2)} |`);
}
// Erlang B CSVs of `rows` rows, as a user has them.
function ErlangBCsv(rows) {
  const file = path.join(path.dirname(path.resolve(corpusPath)), `erlangb-${rows}.csv`);
  const lines = ["a,n"];
  for (let i = 0; i < rows; ++i) lines.push(`${((i % 5000) + 1) / 10},${1 + (i % 97)}`);
  fs.writeFileSync(file, lines.join("\r\n") + "\r\n");
  return file;
}
const csv = ErlangBCsv(100000);
let nativeCsv = Infinity;
for (let i = 0; i < Rounds; ++i) {
  const start = process.hrtime.bigint();
  spawnSync(calc, ["erlangb", "--csv", csv, "--jobs", "1", "--quiet"], { stdio: ["ignore", "ignore", "inherit"] });
  nativeCsv = Math.min(nativeCsv, Number(process.hrtime.bigint() - start) / 1e6);
}
// A CSV chosen on the page and run: the milliseconds from the click to
// the result file, and the longest the page's thread went without a frame.
async function CsvOnPage(file) {
  await page.click("#tab5");
  await page.setInputFiles("#csv-file", file);
  await page.waitForFunction((name) => document.getElementById("csv-name").textContent.startsWith(name), path.basename(file));
  await page.selectOption("#csv-command", "erlangb");
  return page.evaluate(() => new Promise((resolve) => {
    const link = document.getElementById("csv-download");
    let longest = 0;
    let last = performance.now();
    const frame = (now) => {
      longest = Math.max(longest, now - last);
      last = now;
      if (link.hidden) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    const start = performance.now();
    // The end as the page sees it: the link to the result shown.
    const shown = new MutationObserver(() => {
      if (link.hidden) return;
      shown.disconnect();
      resolve([performance.now() - start, longest]);
    });
    shown.observe(link, { attributes: true });
    document.getElementById("csv-run").click();
  }));
}
let pageCsv = Infinity;
for (let i = 0; i < Rounds; ++i) pageCsv = Math.min(pageCsv, (await CsvOnPage(csv))[0]);
const [millionMs, longestFrame] = await CsvOnPage(ErlangBCsv(1000000));
console.log("\n| Erlang B CSV | rows | native, one core (ms) | page (ms) | page/native |\n| --- | ---: | ---: | ---: | ---: |");
console.log(`| erlangb --csv | 100000 | ${nativeCsv.toFixed(0)} | ${pageCsv.toFixed(0)} | ${(pageCsv / nativeCsv).toFixed(2)} |`);
console.log(`\n1,000,000 rows on the page: ${(millionMs / 1000).toFixed(1)} s; the longest frame of the page's thread meanwhile ${longestFrame.toFixed(0)} ms`);
console.log(`\nready within 300 ms: ${slowest <= 300 ? "yes" : "NO"} (slowest ${slowest.toFixed(1)} ms)`);
console.log(`evaluation within 1.5x native: ${worst <= 1.5 ? "yes" : "NO"} (worst ${worst.toFixed(2)}x)`);
console.log(`CSV within 3x native: ${pageCsv <= 3 * nativeCsv ? "yes" : "NO"} (${(pageCsv / nativeCsv).toFixed(2)}x)`);
await browser.close();
server.kill();
