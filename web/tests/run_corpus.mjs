// The module's answers to a corpus (corpus.mjs) in node: `node
// run_corpus.mjs CORPUS` writes one answer a line, as web_dump does natively.
import fs from "node:fs";
import { LoadKestrova } from "../site/kestrova.mjs";

const here = new URL(".", import.meta.url).pathname;
const kestrova = await LoadKestrova(fs.readFileSync(process.argv[3] ?? `${here}/../../build/web/kestrova.wasm`));
const requests = fs.readFileSync(process.argv[2], "utf8").split("\n");
requests.pop();
process.stdout.write(requests.map((request) => kestrova.pressRaw(request) + "\n").join(""));
