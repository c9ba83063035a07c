// How quickly the browser build starts and how much it costs to fetch (a benchmark, not a test):
// loads the page from 127.0.0.1 in headless chromium at a phone's size with an empty cache, RUNS times
// on the plain loopback and THROTTLED times through chromium's network throttling at a phone's slow
// link (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip), and prints the time from the start of the
// navigation to the game's first drawn frame, and the bytes sent for it (as served: brotli where the
// browser takes it, else gzip), also once the service worker holds its copy. Then it plays the main
// menu for 3 s at a pixel ratio of 3, drawn at the page's cap of 2 and at full sharpness, and prints
// the frame intervals of each (chromium's software renderer here: the difference, not a phone's rate).
//   node bench/web/page-load.mjs [SITE_DIR] [RUNS] [THROTTLED]
import {readdirSync, statSync} from "node:fs";
import {join} from "node:path";
import {launchChromium} from "../../tests/web/chromium.mjs";
import {startServer} from "../../scripts/web-server.mjs";

const [site = "build/web/site", runs = "5", throttledRuns = "3"] = process.argv.slice(2);
const SLOW_LINK = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};

const {server, url, sent} = await startServer(site);
const browser = await launchChromium();
const encodings = new Set();

// One load in a fresh context (nothing cached, no service worker yet): {firstFrame, bytes, installed}.
async function loadOnce(link) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.setViewport({width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3});
    page.on("response", (response) => {
      const encoding = response.headers()["content-encoding"];
      if (encoding) encodings.add(encoding);
    });
    if (link) {
      const cdp = await page.createCDPSession();
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", link);
    }
    const before = sent();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.leapwayFirstFrameAt, {timeout: 120000});
    const firstFrame = await page.evaluate(() => Module.leapwayFirstFrameAt);
    const bytes = sent() - before;
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 120000});
    return {firstFrame, bytes, installed: sent() - before};
  } finally {
    await context.close();
  }
}

// Frame intervals (ms) over 3 s of the main menu, at the page's cap or at full sharpness.
async function frameIntervals(full) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.setViewport({width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3});
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.leapwayFirstFrameAt, {timeout: 120000});
    await page.evaluate((f) => Module.leapwaySetFullSharpness(f), full);
    await page.waitForFunction((f) => Module.canvas.width > (f ? 2.5 : 0) * Module.canvas.clientWidth, {}, full);
    return await page.evaluate(() => new Promise((done) => {
      const times = [];
      const step = (now) => {
        times.push(now);
        if (now - times[0] < 3000) requestAnimationFrame(step);
        else done(times.slice(1).map((t, i) => t - times[i]));
      };
      requestAnimationFrame(step);
    }));
  } finally {
    await context.close();
  }
}

const plain = [];
const slow = [];
const intervals = {};
try {
  for (let run = 0; run < Number(runs); run++) plain.push(await loadOnce(null));
  for (let run = 0; run < Number(throttledRuns); run++) slow.push(await loadOnce(SLOW_LINK));
  intervals.capped = await frameIntervals(false);
  intervals.full = await frameIntervals(true);
} finally {
  await browser.close();
  server.close();
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mib = (n) => (n / (1 << 20)).toFixed(2);
const frames = (loads) => loads.map((l) => l.firstFrame.toFixed(0)).join(", ");
console.log(`first drawn frame after the start of loading: median ${median(plain.map((l) => l.firstFrame)).toFixed(0)} ms ` +
            `(${frames(plain)}) over ${plain.length} loads on 127.0.0.1`);
if (slow.length > 0)
  console.log(`on a 1.6 Mbit/s link with a 150 ms round trip: median ${median(slow.map((l) => l.firstFrame)).toFixed(0)} ms ` +
              `(${frames(slow)}) over ${slow.length} loads`);
console.log(`sent for the first frame: ${mib(median(plain.map((l) => l.bytes)))} MiB as served (${[...encodings].join(", ")}); ` +
            `with the service worker's offline copy: ${mib(median(plain.map((l) => l.installed)))} MiB`);
const share95 = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.95)];
for (const [name, label] of [["capped", "drawn at a pixel ratio of 2 (the cap)"], ["full", "at full sharpness (3)"]])
  console.log(`main menu on a 3x screen, ${label}: frame interval median ${median(intervals[name]).toFixed(1)} ms, ` +
              `95th percentile ${share95(intervals[name]).toFixed(1)} ms`);
for (const name of readdirSync(site).filter((n) => /^leapway\.(wasm|data|js)$/.test(n)).sort()) {
  const size = (suffix) => mib(statSync(join(site, name + suffix)).size);
  console.log(`  ${name}: ${size("")} MiB, ${size(".br")} MiB with brotli, ${size(".gz")} MiB with gzip`);
}
