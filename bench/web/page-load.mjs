// How quickly the browser build starts and how much it costs to fetch (a benchmark, not a test):
// loads the page from 127.0.0.1 in headless chromium with an empty cache, RUNS times, and prints the
// time from the start of the navigation to the game's first drawn frame, and the bytes sent for it
// (wasm, data, script and page, compressed as served), also once the service worker holds its copy.
//   node bench/web/page-load.mjs [SITE_DIR] [RUNS]
import {readFileSync, readdirSync, statSync} from "node:fs";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import {launchChromium} from "../../tests/web/chromium.mjs";
import {startServer} from "../../scripts/web-server.mjs";

const [site = "build/web/site", runs = "5"] = process.argv.slice(2);
const {server, url, sent} = await startServer(site);
const browser = await launchChromium();
const firstFrames = [];
const bytes = [];
const installed = [];
try {
  for (let run = 0; run < Number(runs); run++) {
    const context = await browser.createBrowserContext();  // nothing cached, no service worker yet
    const page = await context.newPage();
    await page.setViewport({width: 844, height: 390, hasTouch: true, isMobile: true});
    const before = sent();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.leapwayFirstFrameAt, {timeout: 30000});
    firstFrames.push(await page.evaluate(() => Module.leapwayFirstFrameAt));
    bytes.push(sent() - before);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 10000});
    installed.push(sent() - before);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mib = (n) => (n / (1 << 20)).toFixed(2);
console.log(`first drawn frame after the start of loading: median ${median(firstFrames).toFixed(0)} ms ` +
            `(${firstFrames.map((t) => t.toFixed(0)).join(", ")}) over ${runs} loads`);
console.log(`sent for the first frame: ${mib(median(bytes))} MiB compressed, as served (gzip); ` +
            `with the service worker's offline copy: ${mib(median(installed))} MiB`);
for (const name of readdirSync(site).filter((n) => /^leapway\.(wasm|data|js)$/.test(n)).sort()) {
  const file = join(site, name);
  console.log(`  ${name}: ${mib(statSync(file).size)} MiB, ${mib(gzipSync(readFileSync(file), {level: 9}).length)} MiB compressed`);
}
