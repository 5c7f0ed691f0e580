// The web page in the system's Chromium, headless, driven by clicks and
// keys as a person drives it: on every page a value, a refusal with its
// dialog and the focus afterwards, and the Tab and Enter cycle; the tabs by
// keyboard; labels; narrow and 200 % views; the single file from file://
// with no request after load; and the corpus's answers in the page, which
// must be the native build's byte for byte.
//
//   node browser.mjs SITE_DIR CORPUS NATIVE_ANSWERS SCREENSHOT_DIR
//
// Prints one line per check and "N passed, N failed"; exits non-zero on a
// failure.
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import readline from "node:readline";
import { chromium } from "playwright-core";

const [site, corpusPath, nativePath, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
const here = path.dirname(new URL(import.meta.url).pathname);

let passed = 0;
let failed = 0;
async function Check(name, body) {
  try {
    await body();
    ++passed;
    console.log(`ok: ${name}`);
  } catch (error) {
    ++failed;
    console.log(`FAILED: ${name}: ${error.message.split("\n")[0]}`);
  }
}
function Expect(actual, expected, what) {
  if (actual !== expected) throw new Error(`${what}: ${JSON.stringify(actual)}, not ${JSON.stringify(expected)}`);
}

// The static server, on a free port.
const server = spawn(process.execPath, [path.join(here, "..", "serve.mjs"), site], { stdio: ["ignore", "pipe", "inherit"] });
const address = await new Promise((resolve) => readline.createInterface({ input: server.stdout }).once("line", resolve));
const served = async () => Number(await (await fetch(`${address}.requests`)).text());

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});

async function Open(url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 900, height: 760 }, ...options });
  context.setDefaultTimeout(5000);
  const page = await context.newPage();
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  return { page, context, requests };
}

const focused = (page) => page.evaluate(() => document.activeElement?.id ?? "");
const value = (page, id) => page.inputValue(`#${id}`);

async function TypeInto(page, id, text) {
  await page.click(`#${id}`);
  await page.fill(`#${id}`, text);
}

// The dialog of a refusal: its caption and text; OK pressed with Enter, and
// the field that has the focus afterwards.
async function Refusal(page) {
  await page.waitForSelector("#box[open]");
  const caption = await page.textContent("#box-caption");
  const message = await page.textContent("#box-message");
  const onOk = await focused(page);
  await page.keyboard.press("Enter");
  await page.waitForSelector("#box:not([open])", { state: "attached" });
  await page.waitForFunction(() => document.activeElement?.tagName === "INPUT");
  return { caption, message, onOk, focus: await focused(page) };
}

const { page, context } = await Open(address);

await Check("Erlang B: a value by clicks and Tab", async () => {
  await TypeInto(page, "p0-TrafficInput", "10");
  await page.keyboard.press("Tab");
  Expect(await focused(page), "p0-LinesInput", "focus after Tab");
  await page.keyboard.type("15");
  await page.click("#p0-BlockingButton");
  Expect(await value(page, "p0-BlockingOutput"), "3.650", "B");
  Expect(await focused(page), "p0-TrafficInput", "focus after the command");
});

await Check("Erlang B: Enter and Shift+Tab move forward, the result field keeps the focus", async () => {
  await page.click("#p0-LinesInput");
  await page.keyboard.press("Enter");
  Expect(await focused(page), "p0-TargetBlockingInput", "after Enter");
  await page.keyboard.press("Shift+Tab");
  Expect(await focused(page), "p0-TrafficInput", "after Shift+Tab from the last field");
  await page.click("#p0-BlockingOutput");
  await page.keyboard.press("Tab");
  Expect(await focused(page), "p0-BlockingOutput", "after Tab in the result");
});

await Check("Erlang B: a refusal, its dialog and the field at fault", async () => {
  await TypeInto(page, "p0-TargetBlockingInput", "100");
  await page.click("#p0-LinesFromTrafficButton");
  const box = await Refusal(page);
  Expect(box.caption, "目標呼損率エラー", "caption");
  Expect(box.message, "目標呼損率範囲(0.01%～99.99%)外 > 100", "message");
  Expect(box.onOk, "box-ok", "focus in the dialog");
  Expect(box.focus, "p0-TargetBlockingInput", "focus after OK");
});

await Check("Erlang B: 5Ｆ3 reads as the Windows program reads it", async () => {
  await TypeInto(page, "p0-TrafficInput", "5Ｆ3");
  await TypeInto(page, "p0-LinesInput", "15");
  await page.click("#p0-BlockingButton");
  Expect(await value(page, "p0-BlockingOutput"), "99.700", "B");
});

await Check("Tabs by keyboard; each tab keeps its fields", async () => {
  await page.focus("#tab0");
  await page.keyboard.press("ArrowRight");
  Expect(await focused(page), "tab1", "focus");
  Expect(await page.isVisible("#p1-RecallRateInput"), true, "extended page shown");
  await page.keyboard.press("ArrowLeft");
  Expect(await value(page, "p0-TrafficInput"), "5Ｆ3", "Erlang B traffic kept");
  await page.keyboard.press("End");
  Expect(await focused(page), "tab4", "End");
  await page.keyboard.press("Home");
});

await Check("Extended Erlang B: keyboard alone, F6 to the buttons, Enter on a button", async () => {
  await page.click("#tab1");
  await page.click("#p1-TrafficInput");
  await page.keyboard.type("10");
  await page.keyboard.press("Tab");
  await page.keyboard.type("15");
  await page.keyboard.press("Enter");
  Expect(await focused(page), "p1-TargetBlockingInput", "after Enter");
  await page.keyboard.press("Tab");
  Expect(await focused(page), "p1-RecallRateInput", "after Tab");
  await page.keyboard.type("50");
  await page.keyboard.press("Enter");
  Expect(await focused(page), "p1-TrafficInput", "the cycle wraps");
  await page.keyboard.press("F6");
  Expect(await page.evaluate(() => document.activeElement.tagName), "BUTTON", "F6");
  // The first button in the page's order from the top is the blocking's.
  Expect(await focused(page), "p1-BlockingButton", "first button");
  await page.keyboard.press("Enter");
  Expect(await value(page, "p1-BlockingOutput"), "4.069", "B");
});

await Check("Extended Erlang B: a refusal", async () => {
  await TypeInto(page, "p1-RecallRateInput", "150");
  await page.click("#p1-BlockingButton");
  const box = await Refusal(page);
  Expect(box.caption, "再呼率エラー", "caption");
  Expect(box.message, "再呼率範囲(0.0%～100.0%)外 > 150", "message");
  Expect(box.focus, "p1-RecallRateInput", "focus after OK");
});

await Check("Erlang C: a value, a refusal that empties the outputs, the cycle, clear all", async () => {
  await page.click("#tab2");
  await TypeInto(page, "p2-TrafficInput", "10");
  await TypeInto(page, "p2-LinesInput", "12");
  await page.click("#p2-WaitProbabilityButton");
  Expect(await value(page, "p2-WaitProbabilityOutput"), "44.939", "P(>0)");
  Expect(await value(page, "p2-QueueLengthOutput"), "2.247", "Lq");
  await TypeInto(page, "p2-TrafficInput", "1e10");
  await page.click("#p2-WaitProbabilityButton");
  const box = await Refusal(page);
  Expect(box.caption, "待ち確率計算エラー", "caption");
  Expect(box.message, "呼量オーバーフロー", "message");
  Expect(box.focus, "p2-TrafficInput", "focus after OK");
  Expect(await value(page, "p2-WaitProbabilityOutput"), "", "P(>0) emptied");
  await page.click("#p2-WaitExceedInput");
  await page.keyboard.press("Tab");
  Expect(await focused(page), "p2-TrafficInput", "Tab in the last input");
  await page.click("#p2-ClearAllButton");
  Expect(await value(page, "p2-LinesInput"), "", "cleared");
  Expect(await focused(page), "p2-TrafficInput", "focus after clearing");
});

await Check("Erlang A: rounded results, every digit one click away, a refusal", async () => {
  await page.click("#tab3");
  await TypeInto(page, "p3-TrafficInput", "10");
  await TypeInto(page, "p3-HandlingTimeInput", "180");
  await TypeInto(page, "p3-PatienceInput", "60");
  await TypeInto(page, "p3-AgentsInput", "12");
  await page.click("#p3-ErlangACommand");
  Expect(await value(page, "p3-WaitProbabilityOutput"), "24.043", "rounded");
  // Beside it, the same without abandonment: Erlang C's P(>0).
  Expect(await value(page, "p3-WaitProbabilityOutput-beside"), "44.939", "without abandonment");
  await page.click("#p3-exact");
  Expect(await value(page, "p3-WaitProbabilityOutput"), "24.042610835587457", "exact");
  Expect(await value(page, "p3-WaitProbabilityOutput-beside"), "44.938822429827084", "exact beside");
  await page.click("#p3-exact");
  await TypeInto(page, "p3-TrafficInput", "200000");
  await page.click("#p3-ErlangACommand");
  const box = await Refusal(page);
  Expect(box.caption, "アーランA計算エラー", "caption");
  Expect(box.message, "呼量範囲(0～100000)外 > 2e+05", "message");
  Expect(box.focus, "p3-TrafficInput", "focus after OK");
  Expect(await value(page, "p3-WaitProbabilityOutput-beside"), "", "nothing beside a refusal");
  await TypeInto(page, "p3-TrafficInput", "10");
  await page.click("#p3-ErlangACommand");
});

await Check("Engset: rounded results and a refusal", async () => {
  await page.click("#tab4");
  await TypeInto(page, "p4-SourcesInput", "20");
  await TypeInto(page, "p4-LinesInput", "5");
  await TypeInto(page, "p4-AlphaInput", "0.1");
  await page.click("#p4-EngsetCommand");
  Expect(await value(page, "p4-CallCongestionOutput"), "2.683", "call congestion");
  await TypeInto(page, "p4-AlphaInput", "7");
  await page.click("#p4-EngsetCommand");
  const box = await Refusal(page);
  Expect(box.caption, "エングセット計算エラー", "caption");
  Expect(box.message, "呼源呼量範囲(0超～1未満)外 > 7", "message");
  Expect(box.focus, "p4-AlphaInput", "focus after OK");
  Expect(await value(page, "p4-CallCongestionOutput"), "", "no earlier result beside the refusal");
});

await Check("Every field has a label", async () => {
  const unnamed = await page.evaluate(() =>
    [...document.querySelectorAll("input")].filter((input) => input.labels.length === 0 &&
      !(input.getAttribute("aria-labelledby") ?? "").split(" ").some((id) => document.getElementById(id)))
      .map((input) => input.id));
  Expect(unnamed.join(" "), "", "fields without a label");
});

for (let index = 0; index < 5; ++index) {
  await page.click(`#tab${index}`);
  await page.screenshot({ path: path.join(shots, `page${index}.png`), fullPage: true });
}
await context.close();

for (const [name, options] of [["narrow", { viewport: { width: 360, height: 760 } }],
                               ["zoom200", { viewport: { width: 640, height: 600 }, deviceScaleFactor: 2 }]]) {
  await Check(`${name}: nothing wider than the window`, async () => {
    const view = await Open(address, options);
    for (let index = 0; index < 5; ++index) {
      await view.page.click(`#tab${index}`);
      const wide = await view.page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      Expect(wide <= 0, true, `page ${index} overflows by ${wide} px`);
    }
    await view.page.click("#tab2");
    await view.page.screenshot({ path: path.join(shots, `${name}.png`), fullPage: true });
    await view.context.close();
  });
}

await Check("The single file from file://: works, and no request after load", async () => {
  const before = await served();
  const view = await Open(`file://${path.resolve(site, "index.html")}`);
  const loaded = view.requests.length;
  await TypeInto(view.page, "p0-TrafficInput", "10");
  await TypeInto(view.page, "p0-LinesInput", "15");
  await view.page.click("#p0-BlockingButton");
  Expect(await value(view.page, "p0-BlockingOutput"), "3.650", "B");
  // The policy refuses a request even when the script asks for one.
  const refused = await view.page.evaluate((url) => fetch(url).then(() => false, () => true), `${address}probe`);
  Expect(refused, true, "a fetch refused");
  Expect(view.requests.length, loaded, "requests after load");
  Expect(await served(), before, "requests reaching the server");
  await view.context.close();
});

await Check("The corpus in the page: the native build's answers byte for byte", async () => {
  const view = await Open(address);
  const requests = fs.readFileSync(corpusPath, "utf8").split("\n");
  requests.pop();
  const answers = [];
  const chunk = 1000;
  for (let i = 0; i < requests.length; i += chunk) {
    answers.push(...await view.page.evaluate((batch) => batch.map((r) => window.kestrova.pressRaw(r)),
                                              requests.slice(i, i + chunk)));
  }
  const native = fs.readFileSync(nativePath, "utf8").split("\n");
  let mismatches = 0;
  for (let i = 0; i < requests.length; ++i) {
    if (answers[i] !== native[i]) {
      if (mismatches < 5) console.log(`  case ${i + 1}: ${JSON.stringify(answers[i])} against ${JSON.stringify(native[i])}`);
      ++mismatches;
    }
  }
  console.log(`  corpus: ${requests.length} cases, ${mismatches} mismatches`);
  Expect(mismatches, 0, "mismatches");
  await view.context.close();
});

await browser.close();
server.kill();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
