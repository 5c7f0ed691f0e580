// The page: a tab for each calculator. The three pages of the windowed
// program are laid out from its control tables (page_tables.py) and move the
// focus with Tab and Enter through their fields' cycle as the window does;
// the call-centre pages are laid out from their field tables. Every command
// runs in the module on the page's fields as typed, and every field is then
// shown as the command left it.
import { LoadKestrova } from "./kestrova.mjs";

const PassesThrough = -1;
const NotListed = -2;

// The call-centre pages have no window, hence no button texts of their own.
const CommandTexts = {
  ErlangACommand: "オペレーター数 → 各指標",
  ErlangAAgentsCommand: "目標 → 必要オペレーター数",
  EngsetCommand: "回線数 → 輻輳率",
  EngsetLinesCommand: "目標呼損率 → 回線数",
};
const Texts = {
  tabs: "計算の種類",
  input: "入力",
  output: "出力",
  exact: "すべての桁を表示",
  // The same load and targets without abandonment: Erlang C.
  beside: "放棄なし（アーランC）",
  modelled: "アーランA",
  keys: "Tab・Enter：次の入力欄へ　F6：入力欄とボタンの切り替え",
  ok: "OK",
};

function Element(tag, properties = {}, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(properties)) {
    if (name === "style") for (const [key, v] of Object.entries(value)) element.style.setProperty(key, v);
    else if (name in element && !name.includes("-")) element[name] = value;
    else element.setAttribute(name, value);
  }
  element.append(...children);
  return element;
}

// A result as a reader wants it: three decimals, or three digits for a tiny
// value; the exact text stays in the field's data.
function Rounded(text) {
  const value = Number(text);
  if (text.trim() === "" || !Number.isFinite(value) || Number.isInteger(value)) return text;
  return Math.abs(value) >= 0.001 ? value.toFixed(3) : value.toPrecision(3);
}

const dialog = document.getElementById("box");
let afterBox = null;
dialog.addEventListener("close", () => {
  // The dialog gives the focus back to what opened it; the command wants
  // it on the field at fault.
  const next = afterBox;
  afterBox = null;
  if (next) setTimeout(next, 0);
});
document.getElementById("box-ok").addEventListener("click", () => dialog.close());

function ShowBox(caption, message, then) {
  document.getElementById("box-caption").textContent = caption;
  document.getElementById("box-message").textContent = message;
  afterBox = then;
  dialog.showModal();
}

class Page {
  constructor(kestrova, description, panel) {
    this.kestrova = kestrova;
    this.description = description;
    this.panel = panel;
    this.inputs = new Map(); // field id -> input element
    this.exact = false;
  }

  prefix() {
    return `p${this.description.page}`;
  }

  field(id) {
    return this.description.fields.find((f) => f.id === id);
  }

  makeInput(field, extra = {}) {
    const input = Element("input", {
      type: "text", id: `${this.prefix()}-${field.control}`, autocomplete: "off",
      spellcheck: false, className: `field ${field.role}`, ...extra,
    });
    input.dataset.exact = "";
    input.addEventListener("input", () => { input.dataset.exact = input.value; });
    this.inputs.set(field.id, input);
    return input;
  }

  makeButton(name, text, id) {
    const button = Element("button", { type: "button", id, className: "command" }, text);
    button.addEventListener("click", () => this.press(name, button));
    return button;
  }

  focusField(id) {
    const input = this.inputs.get(id);
    if (input) input.focus();
  }

  show(id, text, inputs = this.inputs) {
    const input = inputs.get(id);
    input.dataset.exact = text;
    input.value = this.rounds(id) && !this.exact ? Rounded(text) : text;
  }

  // Whether the page shows field `id` rounded: the call-centre results.
  rounds() {
    return false;
  }

  // The fields whose texts a command finds on the page: all of them, as
  // the window keeps them.
  typed() {
    return this.description.fields;
  }

  press(name, button) {
    const texts = this.typed().map((f) => [f.id, this.inputs.get(f.id).dataset.exact]);
    const result = this.kestrova.press(name, texts);
    for (const [id, text] of result.texts) this.show(id, text);
    const refused = result.caption !== "" || result.message !== "";
    this.pressed(name, texts, refused);
    const focus = () => (result.focus >= 0 ? this.focusField(result.focus) : button.focus());
    if (refused) ShowBox(result.caption, result.message, focus);
    else focus();
  }

  // After command `name` ran on `texts`.
  pressed() {}

  // F6 goes from the fields to the buttons and back.
  switchArea(event) {
    if (event.key !== "F6") return;
    event.preventDefault();
    const onButton = event.target.tagName === "BUTTON";
    const target = onButton ? this.panel.querySelector("input.field") : this.panel.querySelector("button.command");
    if (target) target.focus();
  }
}

// A page of the windowed program, at its controls' places.
class WindowPage extends Page {
  build(table) {
    const window = Element("div", { className: "window" });
    const edits = table.controls.filter((c) => c.kind === "EDIT");
    const groups = table.controls.filter((c) => c.kind === "GROUP");
    const labelOf = new Map(); // edit symbol -> label control
    for (const edit of edits) {
      let best = null;
      for (const c of table.controls) {
        if (c.kind !== "STATIC" || !c.right || Math.abs(c.y - edit.y) > 6 || c.x >= edit.x) continue;
        if (!best || c.x + c.width > best.x + best.width) best = c;
      }
      if (best) labelOf.set(edit.symbol, best);
    }
    // In the order from the top, each label just before its field: the
    // order of reading, of the browser's Tab and of a narrow window.
    const place = new Map(table.controls.map((c) => [c, [c.y, c.x]]));
    for (const edit of edits) if (labelOf.has(edit.symbol)) place.set(labelOf.get(edit.symbol), [edit.y, edit.x - 0.5]);
    const controls = [...table.controls].sort((a, b) => place.get(a)[0] - place.get(b)[0] || place.get(a)[1] - place.get(b)[1]);
    const inside = (c, g) => c.x >= g.x && c.y >= g.y && c.x + c.width <= g.x + g.width && c.y + c.height <= g.y + g.height;
    let height = 0;
    for (const c of controls) {
      height = Math.max(height, c.y + c.height);
      const box = { "--x": c.x, "--y": c.y, "--w": c.width, "--h": c.height };
      const id = `${this.prefix()}-${c.symbol}`;
      let element;
      if (c.kind === "EDIT") {
        const field = this.description.fields.find((f) => f.control === c.symbol);
        const label = labelOf.get(c.symbol);
        const group = groups.find((g) => inside(c, g));
        const names = [group && `${this.prefix()}-${group.symbol}`, label && `${this.prefix()}-${label.symbol}`];
        element = this.makeInput(field, { "aria-labelledby": names.filter(Boolean).join(" ") });
        element.addEventListener("keydown", (event) => this.navigate(event, field));
      } else if (c.kind === "BUTTON") {
        element = this.makeButton(table.commands[c.symbol], c.text, id);
      } else if (c.kind === "GROUP") {
        element = Element("div", { className: "group", id, "aria-hidden": "true" }, Element("span", {}, c.text));
      } else if ([...labelOf.values()].includes(c)) {
        const edit = edits.find((e) => labelOf.get(e.symbol) === c);
        element = Element("label", { className: "label", id, htmlFor: `${this.prefix()}-${edit.symbol}` }, c.text);
      } else {
        element = Element("p", { className: "legend", id }, c.text);
      }
      for (const [key, value] of Object.entries(box)) element.style.setProperty(key, value);
      element.classList.add("control");
      window.append(element);
    }
    window.style.setProperty("--height", height + 10);
    this.panel.append(window, Element("p", { className: "keys" }, Texts.keys));
    this.panel.addEventListener("keydown", (event) => this.switchArea(event));
  }

  // Tab (with or without Shift) and Enter in a listed field: to the next
  // field of the cycle, or nowhere for a field that only passes keys on.
  navigate(event, field) {
    if ((event.key !== "Tab" && event.key !== "Enter") || event.isComposing) return;
    if (field.cycle === NotListed) return;
    event.preventDefault();
    if (field.cycle === PassesThrough) return;
    const fields = this.description.fields;
    const length = fields.filter((f) => f.cycle >= 0).length;
    const next = fields.find((f) => f.cycle === (field.cycle + 1) % length);
    this.focusField(next.id);
  }
}

// A call-centre page: its inputs, its commands and its results, rounded
// for reading, all digits one click away.
class FieldsPage extends Page {
  rounds(id) {
    return this.field(id).role === "output";
  }

  // The inputs only: each command's results stand alone, with no result of
  // an earlier one beside a refusal.
  typed() {
    return this.description.fields.filter((f) => f.role === "input");
  }

  // The Erlang A page answers for the same load and targets without
  // abandonment too, beside its own answer: the same command with the
  // patience infinite, which is Erlang C.
  pressed(name, texts, refused) {
    if (!this.patience) return;
    let result = null;
    if (!refused) {
      const without = texts.map(([id, text]) => [id, id === this.patience.id ? "inf" : text]);
      result = this.kestrova.press(name, without);
    }
    const besideRefused = result && (result.caption !== "" || result.message !== "");
    for (const id of this.beside.keys()) this.show(id, result && !besideRefused ? result.texts.get(id) : "", this.beside);
    this.besideNote.textContent = besideRefused ? result.message : "";
  }

  build() {
    this.patience = this.description.fields.find((f) => f.control === "PatienceInput");
    this.beside = new Map(); // output id -> the field of the answer without abandonment
    const group = (role, legend) => {
      const set = Element("fieldset", { className: `fields ${role}` }, Element("legend", {}, legend));
      const twoColumns = role === "output" && this.patience;
      if (twoColumns) {
        set.classList.add("beside");
        set.append(Element("div", { className: "row heading", "aria-hidden": "true" }, Element("span"),
                           Element("span", { id: `${this.prefix()}-modelled` }, Texts.modelled),
                           Element("span", { id: `${this.prefix()}-beside` }, Texts.beside)));
      }
      for (const field of this.description.fields.filter((f) => f.role === role)) {
        const input = this.makeInput(field, role === "output" ? { readOnly: true } : {});
        const label = Element("label", { htmlFor: input.id, id: `${input.id}-label` }, field.quantity);
        const row = Element("div", { className: "row" }, label, input);
        if (twoColumns) {
          const beside = Element("input", {
            type: "text", readOnly: true, className: "field output", id: `${input.id}-beside`,
            "aria-labelledby": `${label.id} ${this.prefix()}-beside`,
          });
          beside.dataset.exact = "";
          this.beside.set(field.id, beside);
          row.append(beside);
        }
        set.append(row);
      }
      if (twoColumns) {
        this.besideNote = Element("p", { className: "note", role: "status" });
        set.append(this.besideNote);
      }
      return set;
    };
    const buttons = Element("div", { className: "commands" });
    for (const command of this.description.commands)
      buttons.append(this.makeButton(command.name, CommandTexts[command.name], `${this.prefix()}-${command.name}`));
    const exact = Element("input", { type: "checkbox", id: `${this.prefix()}-exact` });
    exact.addEventListener("change", () => {
      this.exact = exact.checked;
      for (const field of this.description.fields) this.show(field.id, this.inputs.get(field.id).dataset.exact);
      for (const [id, input] of this.beside) this.show(id, input.dataset.exact, this.beside);
    });
    const toggle = Element("div", { className: "exact" }, exact, Element("label", { htmlFor: exact.id }, Texts.exact));
    this.panel.append(Element("div", { className: "columns" }, group("input", Texts.input),
                              Element("div", {}, buttons, toggle, group("output", Texts.output))));
    this.panel.addEventListener("keydown", (event) => this.switchArea(event));
  }
}

// A user's CSV: kestrova-calc COMMAND --csv FILE with the options chosen,
// in a worker (csv_worker.mjs), and its result file to download.
const CsvTexts = {
  title: "CSVファイル",
  file: "CSVファイル（ここにドロップ、または選択）",
  command: "コマンド",
  encoding: "文字コード",
  separator: "区切り文字",
  fixed: "全行共通の入力（1行に1つ、名前=値）",
  run: "計算",
  cancel: "中止",
  download: "結果をダウンロード",
  detected: "ファイルの先頭のバイト順マークから判定",
  cancelled: "中止しました。",
  rows: (refused) => (refused > 0 ? `拒否された行：${refused}行` : "すべての行を計算しました。"),
  line: (line) => `${line}行目`,
};
const Encodings = [["utf-8", "UTF-8"], ["utf-8-bom", "UTF-8（BOM付き）"], ["cp932", "Shift-JIS"],
                   ["utf-16", "UTF-16"]];
const Separators = [["", "自動（カンマ、sep=行、UTF-16はタブ）"], ["comma", "カンマ"],
                    ["semicolon", "セミコロン"], ["tab", "タブ"]];
const SeparatorCharacters = { comma: ",", semicolon: ";", tab: "\t" };

// The --encoding a file's first bytes call for: its byte-order mark, UTF-8
// for characters beyond ASCII that are UTF-8, else Shift-JIS; null for
// ASCII alone, which does not say.
function EncodingOf(bytes) {
  if ((bytes[0] === 0xff && bytes[1] === 0xfe) || (bytes[0] === 0xfe && bytes[1] === 0xff)) return "utf-16";
  if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) return "utf-8-bom";
  if (bytes.every((b) => b < 0x80)) return null;
  try {
    // The bytes read may end inside a character.
    new TextDecoder("utf-8", { fatal: true }).decode(bytes.subarray(0, bytes.length - 3));
    return "utf-8";
  } catch {
    return "cp932";
  }
}

// The batch program's commands for a select: [name, text].
function CommandChoices(kestrova) {
  return kestrova.pages.flatMap((page) => page.commands.filter((c) => c.shortName)
    .map((c) => [c.shortName, `${page.title}：${c.summary}（${c.shortName}）`]));
}

// The NAME=TEXT of a text area, one a line.
function Assignments(area) {
  return area.value.split("\n").map((line) => line.trim()).filter(Boolean);
}

function Choice(id, label, options) {
  const select = Element("select", { id });
  for (const [value, text] of options) select.append(Element("option", { value }, text));
  return [Element("label", { htmlFor: id, id: `${id}-label` }, label), select];
}

// kestrova-calc in a worker of its own (csv_worker.mjs) on `request`
// ({args, file, encoding, separator}): `progress(fraction)` as it reads the
// file, `done(result)` at the end. Returns the worker, which a cancel ends.
function StartBatch(kestrova, request, done, progress = () => {}) {
  const source = document.getElementById("csv-worker").textContent;
  const worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
  worker.onmessage = ({ data }) => (data.done ? done(data.done) : progress(data.progress));
  worker.postMessage({ module: kestrova.module, ...request });
  return worker;
}

// The result of a run to download: `bytes` under the name `name`.
function Offer(link, bytes, type, name) {
  if (link.href) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.hidden = false;
}

class CsvPage {
  constructor(kestrova, panel) {
    this.kestrova = kestrova;
    this.panel = panel;
    this.description = { title: CsvTexts.title };
    this.worker = null;
    this.file = null;
  }

  build() {
    const commands = CommandChoices(this.kestrova);
    const [fileLabel, file] = [Element("label", { htmlFor: "csv-file" }, CsvTexts.file),
                               Element("input", { type: "file", id: "csv-file", accept: ".csv,.txt,text/csv" })];
    this.drop = Element("div", { className: "drop", id: "csv-drop" }, fileLabel, file);
    this.fileName = Element("p", { id: "csv-name", role: "status" });
    const [commandLabel, command] = Choice("csv-command", CsvTexts.command, commands);
    const [encodingLabel, encoding] = Choice("csv-encoding", CsvTexts.encoding, Encodings);
    const [separatorLabel, separator] = Choice("csv-separator", CsvTexts.separator, Separators);
    const fixed = Element("textarea", { id: "csv-fixed", rows: 3, spellcheck: false });
    this.controls = { file, command, encoding, separator, fixed };
    const run = Element("button", { type: "button", id: "csv-run" }, CsvTexts.run);
    const cancel = Element("button", { type: "button", id: "csv-cancel", disabled: true }, CsvTexts.cancel);
    this.progress = Element("progress", { id: "csv-progress", max: 1, value: 0, "aria-label": CsvTexts.run });
    this.status = Element("div", { id: "csv-status", role: "status" });
    this.link = Element("a", { id: "csv-download", hidden: true }, CsvTexts.download);
    this.run = run;
    this.cancel = cancel;
    const grid = Element("div", { className: "options" }, commandLabel, command, encodingLabel, encoding,
                         separatorLabel, separator, Element("label", { htmlFor: fixed.id }, CsvTexts.fixed), fixed);
    this.panel.append(this.drop, this.fileName, grid, Element("div", { className: "run" }, run, cancel, this.progress),
                      this.status, this.link);
    file.addEventListener("change", () => file.files[0] && this.choose(file.files[0]));
    this.drop.addEventListener("dragover", (event) => event.preventDefault());
    this.drop.addEventListener("drop", (event) => {
      event.preventDefault();
      if (event.dataTransfer.files[0]) this.choose(event.dataTransfer.files[0]);
    });
    run.addEventListener("click", () => this.start());
    cancel.addEventListener("click", () => this.stop(CsvTexts.cancelled));
  }

  async choose(file) {
    this.file = file;
    const detected = EncodingOf(new Uint8Array(await file.slice(0, 1 << 20).arrayBuffer()));
    if (detected) this.controls.encoding.value = detected;
    this.fileName.textContent = `${file.name}（${file.size.toLocaleString()} バイト）`;
  }

  // kestrova-calc's arguments for the options chosen.
  args() {
    const { command, encoding, separator, fixed } = this.controls;
    const args = [command.value, "--csv", this.file.name, "--encoding", encoding.value];
    if (separator.value) args.push("--separator", separator.value);
    args.push(...Assignments(fixed));
    return args;
  }

  start() {
    if (!this.file) return;
    this.stop("");
    const { encoding, separator } = this.controls;
    this.worker = StartBatch(this.kestrova, { args: this.args(), file: this.file, encoding: encoding.value,
                                              separator: SeparatorCharacters[separator.value] ?? "" },
                             (done) => this.finish(done), (progress) => (this.progress.value = progress));
    this.run.disabled = true;
    this.cancel.disabled = false;
    this.progress.value = 0;
  }

  // Ends the run under way, if any, with `text` for the status.
  stop(text) {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.run.disabled = false;
    this.cancel.disabled = true;
    this.status.textContent = text;
    this.link.hidden = true;
  }

  finish({ status, output, notes, failure, refused }) {
    this.stop("");
    this.progress.value = 1;
    const lines = [];
    if (status === 2) lines.push(failure);
    else lines.push(CsvTexts.rows(refused.count));
    for (const row of refused.first) lines.push(`${CsvTexts.line(row.line)}：${row.message}`);
    if (notes) lines.push(notes);
    this.status.replaceChildren(...lines.map((line) => Element("p", {}, line)));
    if (status === 2) return;
    Offer(this.link, output, "text/csv", this.file.name.replace(/(\.[^.]*)?$/, "-result$1"));
  }
}

// A table of one written field over the values of two fields read (the
// batch program's LIST), and its chart: kestrova-calc table, in a worker.
const TableTexts = {
  title: "表とグラフ",
  rows: "行の入力欄",
  columns: "列の入力欄",
  list: "値（例：1..20、1..20/0.5、5,10,15）",
  shown: "表の出力欄",
  logY: "縦軸を対数目盛にする",
  make: "作成",
  csv: "表をCSVでダウンロード",
  svg: "グラフをSVGでダウンロード",
  table: "表",
};

class TablePage {
  constructor(kestrova, panel) {
    this.kestrova = kestrova;
    this.panel = panel;
    this.description = { title: TableTexts.title };
    this.worker = null;
  }

  command() {
    for (const page of this.kestrova.pages)
      for (const command of page.commands) if (command.shortName === this.controls.command.value) return [page, command];
    return null;
  }

  // The fields of the chosen command in the selects.
  fill() {
    const [page, command] = this.command();
    // The rows and columns by their Japanese names, which the table's
    // header then shows; the field shown by its control name, which no
    // read field shares.
    const options = (ids, name) => ids.map((id) => page.fields.find((f) => f.id === id)).map((f) => [name(f), f.quantity]);
    const { rows, columns, shown } = this.controls;
    for (const [select, ids, name] of [[rows, command.reads, (f) => f.japanese], [columns, command.reads, (f) => f.japanese],
                                       [shown, command.writes, (f) => f.control]])
      select.replaceChildren(...options(ids, name).map(([value, text]) => Element("option", { value }, text)));
    if (columns.options.length > 1) columns.selectedIndex = 1;
  }

  build() {
    const commands = CommandChoices(this.kestrova);
    const [commandLabel, command] = Choice("table-command", CsvTexts.command, commands);
    const [rowsLabel, rows] = Choice("table-rows", TableTexts.rows, []);
    const hint = Element("p", { id: "table-list-hint", className: "hint" }, TableTexts.list);
    const rowList = Element("input", { type: "text", id: "table-row-list", value: "1..20",
                                       "aria-labelledby": `${rowsLabel.id} ${hint.id}` });
    const [columnsLabel, columns] = Choice("table-columns", TableTexts.columns, []);
    const columnList = Element("input", { type: "text", id: "table-column-list", value: "5,10,15",
                                          "aria-labelledby": `${columnsLabel.id} ${hint.id}` });
    const [shownLabel, shown] = Choice("table-shown", TableTexts.shown, []);
    const [encodingLabel, encoding] = Choice("table-encoding", CsvTexts.encoding, Encodings);
    const fixed = Element("textarea", { id: "table-fixed", rows: 2, spellcheck: false });
    const logY = Element("input", { type: "checkbox", id: "table-log-y" });
    this.controls = { command, rows, rowList, columns, columnList, shown, encoding, fixed, logY };
    const make = Element("button", { type: "button", id: "table-make" }, TableTexts.make);
    this.status = Element("div", { id: "table-status", role: "status" });
    this.csvLink = Element("a", { id: "table-csv", hidden: true }, TableTexts.csv);
    this.svgLink = Element("a", { id: "table-svg", hidden: true }, TableTexts.svg);
    this.chart = Element("div", { id: "table-chart", className: "chart" });
    this.table = Element("div", { id: "table-cells", className: "cells" });
    const grid = Element("div", { className: "options" }, commandLabel, command, rowsLabel,
                         Element("div", { className: "pair" }, rows, rowList), columnsLabel,
                         Element("div", { className: "pair" }, columns, columnList), Element("span"), hint,
                         shownLabel, shown,
                         Element("label", { htmlFor: fixed.id }, CsvTexts.fixed), fixed, encodingLabel, encoding,
                         Element("span"), Element("div", {}, logY, Element("label", { htmlFor: logY.id }, TableTexts.logY)));
    this.panel.append(grid, Element("div", { className: "run" }, make, this.csvLink, this.svgLink), this.status,
                      this.chart, this.table);
    command.addEventListener("change", () => this.fill());
    make.addEventListener("click", () => this.start());
    this.fill();
  }

  // kestrova-calc's arguments for the choices.
  args() {
    const { command, rows, rowList, columns, columnList, shown, encoding, fixed, logY } = this.controls;
    const args = ["table", command.value, `${rows.value}=${rowList.value}`, `${columns.value}=${columnList.value}`];
    args.push(...Assignments(fixed));
    args.push("--show", shown.value, "--svg", "chart.svg", "--encoding", encoding.value);
    if (logY.checked) args.push("--log-y");
    return args;
  }

  start() {
    if (this.worker) this.worker.terminate();
    for (const link of [this.csvLink, this.svgLink]) link.hidden = true;
    this.status.textContent = "";
    this.worker = StartBatch(this.kestrova, { args: this.args(), encoding: this.controls.encoding.value, separator: "" },
                             (done) => this.finish(done));
  }

  finish({ status, output, notes, failure, cells, chart }) {
    this.worker.terminate();
    this.worker = null;
    this.status.replaceChildren(...[status === 2 ? failure : "", notes].filter(Boolean).map((t) => Element("p", {}, t)));
    this.chart.replaceChildren();
    this.table.replaceChildren();
    if (status === 2) return;
    const svg = new DOMParser().parseFromString(chart, "image/svg+xml").documentElement;
    svg.setAttribute("role", "img");
    this.chart.append(document.importNode(svg, true));
    const table = Element("table", { "aria-label": TableTexts.table });
    cells.forEach((row, i) => table.append(Element("tr", {}, ...row.map((cell, j) => Element(i === 0 || j === 0 ? "th" : "td", {}, cell)))));
    this.table.append(table);
    const name = `${this.controls.command.value}-table`;
    Offer(this.csvLink, output, "text/csv", `${name}.csv`);
    Offer(this.svgLink, chart, "image/svg+xml", `${name}.svg`);
  }
}

function Tabs(pages) {
  const list = document.getElementById("tabs");
  list.setAttribute("aria-label", Texts.tabs);
  const tabs = pages.map((page, index) => {
    const tab = Element("button", {
      type: "button", role: "tab", id: `tab${index}`, "aria-controls": page.panel.id,
      className: "tab",
    }, page.description.title);
    page.panel.setAttribute("aria-labelledby", tab.id);
    list.append(tab);
    return tab;
  });
  const select = (index, focus) => {
    tabs.forEach((tab, i) => {
      tab.setAttribute("aria-selected", String(i === index));
      tab.tabIndex = i === index ? 0 : -1;
      pages[i].panel.hidden = i !== index;
    });
    if (focus) tabs[index].focus();
  };
  tabs.forEach((tab, index) => {
    tab.addEventListener("click", () => select(index, false));
    tab.addEventListener("keydown", (event) => {
      const moves = { ArrowRight: index + 1, ArrowLeft: index - 1, Home: 0, End: tabs.length - 1 };
      if (!(event.key in moves)) return;
      event.preventDefault();
      select((moves[event.key] + tabs.length) % tabs.length, true);
    });
  });
  select(0, false);
}

async function Start() {
  const encoded = document.getElementById("kestrova-module").textContent.trim();
  const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(encoded)
                                      : Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
  const kestrova = await LoadKestrova(bytes);
  const tables = JSON.parse(document.getElementById("page-tables").textContent);
  const panels = document.getElementById("panels");
  const pages = kestrova.pages.map((description) => {
    const panel = Element("section", { role: "tabpanel", id: `panel${description.page}`, className: "panel" });
    panels.append(panel);
    const table = tables[description.page];
    const page = table ? new WindowPage(kestrova, description, panel) : new FieldsPage(kestrova, description, panel);
    page.build(table);
    return page;
  });
  const csvPanel = Element("section", { role: "tabpanel", id: `panel${pages.length}`, className: "panel" });
  panels.append(csvPanel);
  const csv = new CsvPage(kestrova, csvPanel);
  csv.build();
  pages.push(csv);
  const tablePanel = Element("section", { role: "tabpanel", id: `panel${pages.length}`, className: "panel" });
  panels.append(tablePanel);
  const table = new TablePage(kestrova, tablePanel);
  table.build();
  pages.push(table);
  Tabs(pages);
  document.getElementById("box-ok").textContent = Texts.ok;
  // The time from navigation to a page that answers, for the benchmark.
  document.body.dataset.readyMs = performance.now().toFixed(1);
  document.body.dataset.ready = "true";
  // For the tests and the benchmark: the module itself.
  window.kestrova = kestrova;
}

Start();
