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
  Tabs(pages);
  document.getElementById("box-ok").textContent = Texts.ok;
  // The time from navigation to a page that answers, for the benchmark.
  document.body.dataset.readyMs = performance.now().toFixed(1);
  document.body.dataset.ready = "true";
  // For the tests and the benchmark: the module itself.
  window.kestrova = kestrova;
}

Start();
