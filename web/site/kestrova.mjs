// The calculators' module (kestrova.wasm) for a script: in the page, in a
// worker and in node alike. The module needs three calls of the WASI C
// library, none of which is reached on the way of a command; they report a
// failure and nothing else.
const encoder = new TextEncoder();
const decoder = new TextDecoder();
const BadDescriptor = 8;

export async function LoadKestrova(bytes) {
  const fail = () => BadDescriptor;
  const { instance } = await WebAssembly.instantiate(bytes, {
    wasi_snapshot_preview1: { fd_close: fail, fd_seek: fail, fd_write: fail },
  });
  const api = instance.exports;
  api._initialize();

  const answer = (length) =>
    decoder.decode(new Uint8Array(api.memory.buffer, api.kw_answer(), length));
  // The request straight into the module's buffer: room for the longest
  // UTF-8 the text can have, then its length as written.
  const send = (text) => {
    const room = text.length * 3;
    const view = new Uint8Array(api.memory.buffer, api.kw_buffer(room), room);
    return encoder.encodeInto(text, view).written;
  };

  return {
    // The pages, their fields and commands (web/web_pages.h).
    pages: JSON.parse(answer(api.kw_describe())),
    // Runs the command `name` on its page with `texts`, [[id, text], ...],
    // typed: {focus, caption, message, texts: Map id -> text}.
    press(name, texts) {
      const parts = answer(api.kw_press(send([name, ...texts.flat()].join("\0")))).split("\0");
      const result = { focus: Number(parts[0]), caption: parts[1], message: parts[2],
                       texts: new Map() };
      for (let i = 3; i + 1 < parts.length; i += 2) result.texts.set(Number(parts[i]), parts[i + 1]);
      return result;
    },
    // The raw answer of a request, for the comparison with the native build.
    pressRaw(request) {
      return answer(api.kw_press(send(request)));
    },
  };
}
