// The calculators' module (kestrova.wasm) for a script: in the page, in a
// worker and in node alike. Of the WASI C library, the module needs the
// clock (the batch program measures its batches) and the exit of a failed
// run; the other three calls are not reached on the way of a command and
// report a failure.
const encoder = new TextEncoder();
const decoder = new TextDecoder();
const BadDescriptor = 8;

// What proc_exit throws: the run ended with `status`.
class Exit {
  constructor(status) {
    this.status = status;
  }
}

// The imports of an instance; `batch` serves the batch program's file and
// streams (web/web_run.cpp).
function Imports(memory, batch = { read: () => 0, write: () => {} }) {
  const fail = () => BadDescriptor;
  return {
    wasi_snapshot_preview1: {
      fd_close: fail, fd_seek: fail, fd_write: fail,
      clock_time_get: (clock, precision, result) => {
        new DataView(memory().buffer).setBigUint64(result, BigInt(Math.round(performance.now() * 1e6)), true);
        return 0;
      },
      proc_exit: (status) => {
        throw new Exit(status);
      },
    },
    kestrova: batch,
  };
}

export async function LoadKestrova(bytes) {
  let api = null;
  const { module, instance } = await WebAssembly.instantiate(bytes, Imports(() => api.memory));
  api = instance.exports;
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
    // The compiled module, for RunKestrovaCalc.
    module,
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

// Streams of the batch program (web/web_run.cpp).
const Out = 1;
const Err = 2;
const Chart = 3;
const Failure = 4;

// kestrova-calc on `args` in an instance of its own of `module` (a
// WebAssembly.Module), the file named after --csv being `input` (bytes);
// `progress(bytesRead)` after each read. Returns the exit status, the
// output's and the chart's bytes as lists of chunks, standard error's bytes
// and the failure's message (UTF-8) of a failed run.
export function RunKestrovaCalc(module, args, input, progress = () => {}) {
  let api = null;
  let read = 0;
  const streams = { [Out]: [], [Err]: [], [Chart]: [], [Failure]: [] };
  const instance = new WebAssembly.Instance(module, Imports(() => api.memory, {
    read: (buffer, capacity) => {
      const count = Math.min(capacity, input.length - read);
      new Uint8Array(api.memory.buffer, buffer, count).set(input.subarray(read, read + count));
      read += count;
      progress(read);
      return count;
    },
    write: (stream, bytes, length) => {
      streams[stream].push(new Uint8Array(api.memory.buffer, bytes, length).slice());
    },
  }));
  api = instance.exports;
  api._initialize();
  const request = encoder.encode(args.join("\0"));
  new Uint8Array(api.memory.buffer, api.kw_buffer(request.length), request.length).set(request);
  let status;
  try {
    status = api.kw_run(request.length);
  } catch (error) {
    if (!(error instanceof Exit)) throw error;
    status = error.status;
  }
  const joined = (chunks) => {
    const all = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const c of chunks) {
      all.set(c, at);
      at += c.length;
    }
    return all;
  };
  return { status, out: streams[Out], chart: streams[Chart], err: joined(streams[Err]),
           failure: decoder.decode(joined(streams[Failure])) };
}
