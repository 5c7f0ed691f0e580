// A static server of one folder on 127.0.0.1, for scripts/web.sh and the
// browser tests: `node serve.mjs FOLDER [PORT]` prints the address (port 0,
// the default, takes a free one) and serves until it is stopped. Every
// request is counted, so that a test can ask /.requests how many came.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const folder = path.resolve(process.argv[2] ?? ".");
const port = Number(process.argv[3] ?? 0);
const types = { ".html": "text/html; charset=utf-8", ".png": "image/png", ".wasm": "application/wasm" };
let requests = 0;

const server = http.createServer((request, response) => {
  const url = new URL(request.url, "http://127.0.0.1");
  if (url.pathname === "/.requests") {
    response.writeHead(200, { "content-type": "text/plain" }).end(String(requests));
    return;
  }
  ++requests;
  const file = path.join(folder, path.normalize(url.pathname === "/" ? "/index.html" : url.pathname));
  if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "content-type": types[path.extname(file)] ?? "application/octet-stream" });
  fs.createReadStream(file).pipe(response);
});
server.listen(port, "127.0.0.1", () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
