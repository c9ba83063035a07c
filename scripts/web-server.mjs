// Serves the built page (build/web/site/) on 127.0.0.1 only, compressed as a web host would serve it:
// the brotli (.br) or gzip (.gz) copy the build made beside each file, whichever the browser takes.
//   node scripts/web-server.mjs DIR [PORT]        (PORT 0 or none: a free port, printed)
//   node scripts/web-server.mjs --precompress DIR  writes those copies (scripts/web does, for each build)
// Also used by the browser test and the web benchmark through startServer().
import {createServer} from "node:http";
import {readFile, readdir, writeFile} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {pathToFileURL} from "node:url";
import {createHash} from "node:crypto";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};
// Pictures are compressed already; everything else of the page shrinks by half or more.
const COMPRESSED = new Set([".html", ".js", ".wasm", ".data", ".webmanifest", ".json"]);
const ENCODINGS = [
  {name: "br", suffix: ".br", make: (body) => brotliCompressSync(body, {params: {
    [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: body.length}})},
  {name: "gzip", suffix: ".gz", make: (body) => gzipSync(body, {level: 9})},
];

// Writes FILE.br and FILE.gz beside every file of `dir` that is worth compressing.
export async function precompress(dir) {
  for (const name of await readdir(dir, {recursive: true})) {
    if (!COMPRESSED.has(extname(name))) continue;
    const body = await readFile(join(dir, name));
    for (const encoding of ENCODINGS) await writeFile(join(dir, name + encoding.suffix), encoding.make(body));
  }
}

function accepts(request, encoding) {
  return new RegExp(`(^|[,\\s])${encoding}(\\s*;\\s*q=(?!0(\\.0*)?\\s*(,|$))[\\d.]+)?\\s*(,|$)`).test(request.headers["accept-encoding"] || "");
}

// Starts serving `dir`; resolves to {server, url, sent}, where sent() tells the bytes sent so far.
export function startServer(dir, port = 0) {
  const root = resolve(dir);
  const madeHere = new Map();  // a file without a copy of the build's is compressed once, when first asked for
  let bytesSent = 0;
  async function encoded(file, body, encoding) {
    try {
      return await readFile(file + encoding.suffix);
    } catch {
      const key = file + encoding.suffix;
      if (!madeHere.has(key)) madeHere.set(key, encoding.make(body));
      return madeHere.get(key);
    }
  }
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
      const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error("outside"), {code: "ENOENT"});
      let body = await readFile(file);
      // Asked again (the service worker caching the game), an unchanged file costs no more than its headers.
      const etag = `"${createHash("sha256").update(body).digest("base64url").slice(0, 22)}"`;
      const headers = {"Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache",
                       "ETag": etag};
      if (COMPRESSED.has(extname(file))) headers["Vary"] = "Accept-Encoding";
      if (request.headers["if-none-match"] === etag) {
        response.writeHead(304, headers);
        return response.end();
      }
      const encoding = COMPRESSED.has(extname(file)) ? ENCODINGS.find((e) => accepts(request, e.name)) : undefined;
      if (encoding) {
        body = await encoded(file, body, encoding);
        headers["Content-Encoding"] = encoding.name;
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
      if (request.method !== "HEAD") bytesSent += body.length;
    } catch (error) {
      response.writeHead(error.code === "ENOENT" || error.code === "EISDIR" ? 404 : 500, {"Content-Type": "text/plain"});
      response.end(error.code === "ENOENT" ? "not found\n" : "server error\n");
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      done({server, url: `http://127.0.0.1:${server.address().port}/`, sent: () => bytesSent});
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  if (args[0] === "--precompress" && args[1]) {
    await precompress(args[1]);
  } else if (args[0] && !args[0].startsWith("--")) {
    const {url} = await startServer(args[0], Number(args[1] || 0));
    console.log(`Leapway is served at ${url} (on this machine only; Ctrl+C stops)`);
  } else {
    console.error("usage: node scripts/web-server.mjs DIR [PORT]  |  node scripts/web-server.mjs --precompress DIR");
    process.exit(2);
  }
}
