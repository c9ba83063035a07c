// Serves the built page (build/web/site/) on 127.0.0.1 only, compressed as a web host would serve it.
//   node scripts/web-server.mjs DIR [PORT]     (PORT 0 or none: a free port, printed)
// Also used by the browser test and the web benchmark through startServer().
import {createServer} from "node:http";
import {readFile} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {pathToFileURL} from "node:url";
import {createHash} from "node:crypto";
import {gzipSync} from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

// Starts serving `dir`; resolves to {server, url, sent}, where sent() tells the bytes sent so far.
export function startServer(dir, port = 0) {
  const root = resolve(dir);
  const compressed = new Map();  // the files do not change while served: each is compressed once
  let bytesSent = 0;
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
      if (request.headers["if-none-match"] === etag) {
        response.writeHead(304, headers);
        return response.end();
      }
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "") && extname(file) !== ".png") {
        if (!compressed.has(file)) compressed.set(file, gzipSync(body, {level: 9}));
        body = compressed.get(file);
        headers["Content-Encoding"] = "gzip";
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
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node scripts/web-server.mjs DIR [PORT]");
    process.exit(2);
  }
  const {url} = await startServer(dir, Number(port || 0));
  console.log(`Leapway is served at ${url} (on this machine only; Ctrl+C stops)`);
}
