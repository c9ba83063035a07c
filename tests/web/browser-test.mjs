// The browser build under headless chromium at a phone's size with touch (pixel ratio 3): the page
// loads and draws at a pixel ratio of 2, Play and the lobby lead into Level-1, taps jump, the sound
// plays through an AudioWorklet and is suspended while the tab is hidden or the phone upright, turning
// the phone back opens the pause menu, records and the volume are shared by two tabs and kept across a
// reload and a cleared storage, the game starts with the network cut, the version request goes
// through fetch under the game's address rules, the icons have the sizes the manifest gives, nothing
// reads pixels back from the GPU, and the level editor saves a level that a reload keeps, proves it in
// slices, exports and imports it. Any error or warning in the page's console fails the test.
// Every step waits on the game's own state (Module.leapwayState()), never on a fixed time.
//   node tests/web/browser-test.mjs SITE_DIR [SCREENSHOT_DIR]
import {createServer} from "node:http";
import {mkdirSync, readFileSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {PNG} from "./png.mjs";
import {launchChromium} from "./chromium.mjs";
import {startServer} from "../../scripts/web-server.mjs";

const [site, shots = "build/web/screenshots"] = process.argv.slice(2);
if (!site) {
  console.error("usage: node tests/web/browser-test.mjs SITE_DIR [SCREENSHOT_DIR]");
  process.exit(2);
}
mkdirSync(shots, {recursive: true});

const PHONE = {width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3};
const pause = (ms) => new Promise((done) => setTimeout(done, ms));  // between two looks at the state only
let passed = 0;
let failed = 0;
const consoleErrors = [];
// Errors and warnings a check provokes on purpose. Chromium without a GPU composites every WebGL
// canvas in software and says so in each page's console ("GPU stall due to ReadPixels", four times,
// as a page that only clears a WebGL canvas does too): the page's own reads are counted instead.
const expectedErrors = [/^warn: \[\.WebGL-[0-9a-fx]+\]GL Driver Message \(OpenGL, Performance, GL_CLOSE_PATH_NV, High\): GPU stall due to ReadPixels/];

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    passed += 1;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
function expect(condition, what) {
  if (!condition) throw new Error(what);
}

async function openPage(browser, viewport, context = browser) {
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() !== "error" && message.type() !== "warn" && message.type() !== "warning") return;
    const text = `${message.type()}: ${message.text()}`;
    if (!expectedErrors.some((pattern) => pattern.test(text))) consoleErrors.push(text);
  });
  page.on("pageerror", (error) => consoleErrors.push(`uncaught: ${error.message}`));
  // Counts the page's reads of pixels back from the GPU (each one stalls a frame).
  await page.evaluateOnNewDocument(() => {
    window.leapwayReadPixels = 0;
    for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!type) continue;
      const read = type.prototype.readPixels;
      type.prototype.readPixels = function (...args) {
        window.leapwayReadPixels += 1;
        return read.apply(this, args);
      };
    }
  });
  await page.setViewport(viewport);
  return page;
}
async function load(page, url) {
  await page.bringToFront();
  await page.goto(url);
  await firstFrame(page);
}
async function firstFrame(page) {
  await page.bringToFront();  // a tab behind another draws no frames
  await page.waitForFunction(() => window.Module && Module.leapwayFirstFrameAt, {timeout: 60000});
}
const state = (page, watch) => page.evaluate((w) => Module.leapwayState(w), watch || []);
async function waitForState(page, test, what, {timeout = 60000, watch} = {}) {
  const until = Date.now() + timeout;
  for (;;) {
    const s = await state(page, watch);
    if (test(s)) return s;
    if (Date.now() > until) throw new Error(`${what} did not happen in ${timeout / 1000} s (last state: ${JSON.stringify(s).slice(0, 300)})`);
    await pause(30);
  }
}
// Resolves when the page logs a line that matches `pattern`.
function consoleLine(page, pattern, timeout) {
  return new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error(`no console line like ${pattern} in ${timeout / 1000} s`)), timeout);
    page.on("console", function listen(message) {
      if (!pattern.test(message.text())) return;
      clearTimeout(timer);
      page.off("console", listen);
      done(message.text());
    });
  });
}
// Waits until the game has run `count` more frames.
async function frames(page, count) {
  const start = (await state(page)).frame;
  return waitForState(page, (s) => s.frame >= start + count, `${count} frames`);
}
// Waits until no screen transition covers the screen (after a load or a change of scene).
const uncovered = (page) => waitForState(page, (s) => s.transition === "open", "the screen uncovered");
async function tap(page, x, y, holdFrames = 3) {
  await page.bringToFront();  // a tab behind another draws no frames
  await page.touchscreen.touchStart(x, y);
  await frames(page, holdFrames);
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", {value: h, configurable: true});
    Object.defineProperty(document, "visibilityState", {value: h ? "hidden" : "visible", configurable: true});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}
const soundState = (page) => page.evaluate(() => {
  const audio = Module.leapwayAudio;
  return audio && audio.context ? {state: audio.context.state, output: audio.output} : null;
});
async function waitForSound(page, wanted, what) {
  const until = Date.now() + 20000;
  for (;;) {
    const sound = await soundState(page);
    if (sound && sound.state === wanted) return sound;
    if (Date.now() > until) throw new Error(`${what}: the sound is ${JSON.stringify(sound)}, not ${wanted}`);
    await pause(30);
  }
}
// The records as the browser's storage holds them, one entry per key.
const storedRecords = (page) => page.evaluate(() => new Promise((done, fail) => {
  const request = indexedDB.open("leapway-records", 1);
  request.onerror = () => fail(request.error);
  request.onsuccess = () => {
    const db = request.result;
    const store = db.transaction("prefs", "readonly").objectStore("prefs");
    const out = {};
    const cursor = store.openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) {
        db.close();
        return done(out);
      }
      out[at.key] = at.value.value;
      at.continue();
    };
  };
}));
async function openSettingsAndSetVolume(page, at) {
  await tap(page, ...AT.menuSettings);
  await waitForState(page, (s) => s.watch["Settings Window"] && s.watch["Settings Window"].active, "the settings window",
                     {watch: ["Settings Window"]});
  const before = (await state(page)).records.MV;
  await tap(page, ...at);
  const s = await waitForState(page, (s) => s.records.MV !== null && s.records.MV !== before, "a new volume in the store");
  await tap(page, ...AT.settingsClose);
  return s.records.MV;
}
// Shares of the picture's pixels near each colour.
async function colourShares(page, file, colours) {
  const png = PNG.read(await page.screenshot({path: file}));
  const counts = colours.map(() => 0);
  for (let i = 0; i < png.width * png.height; i++) {
    const [r, g, b] = png.pixel(i);
    colours.forEach(([cr, cg, cb], k) => {
      if (Math.abs(r - cr) + Math.abs(g - cg) + Math.abs(b - cb) < 90) counts[k] += 1;
    });
  }
  return counts.map((n) => n / (png.width * png.height));
}

// Where the buttons are at 844 x 390 page pixels (the screen has twice as many, as a phone's): one
// canvas unit is 390/720 of a page pixel, from the middle.
// The retry button hangs from the retry card, which comes to rest at the right edge.
const AT = {
  menuPlay: [422, 184], menuSettings: [422, 239], lobbyPlay: [422, 237],
  volumeQuarter: [411, 130], volumeThreeQuarters: [478, 130], settingsClose: [422, 360], sky: [560, 120], retry: [712, 268],
  menuResume: [422, 310], learnMore: [422, 363],
  lobbyMap: [422, 334], mapLevel1: [230, 166], mapLevel2: [230, 240], pauseHome: [342, 330],
  // The level editor (docs/editor.md gives them at 1280 x 720; here each is scaled by 390/720, the
  // right-hand ones from the right edge, the lobby's list from the middle).
  menuEditor: [774, 353], editorExport: [316, 16], editorImport: [260, 16], paletteCoin: [434, 351],
  editorWorld10x2y: [373, 219], lobbyRowEdit: [641, 134],
};

const {server, url} = await startServer(site);
const backend = createServer((request, response) => {
  const cors = {"Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "Content-Type"};
  if (request.method === "OPTIONS") return response.writeHead(204, cors).end();
  if (request.url !== "/dev/version") return response.writeHead(404, cors).end();
  response.writeHead(200, {...cors, "Content-Type": "application/json"});
  response.end(JSON.stringify({minVersion: "0.0.1", currentMult: 7}));
});
await new Promise((done) => backend.listen(0, "127.0.0.1", done));
const browser = await launchChromium();
let volume = null;

try {
  const page = await openPage(browser, PHONE);
  let other = null;  // a second tab on the same storage, left on the main menu

  await check("the page loads and draws the main menu at a pixel ratio of at most 2", async () => {
    await load(page, url);
    await uncovered(page);
    const s = await state(page);
    expect(s.scene === "MainMenu", `the first scene is ${s.scene}`);
    const [sky] = await colourShares(page, join(shots, "phone-menu.png"), [[93, 156, 228]]);
    expect(sky > 0.2, `only ${(sky * 100).toFixed(0)}% of the menu is sky`);
    const canvas = await page.evaluate(() => ({drawn: Module.canvas.width, shown: Module.canvas.clientWidth}));
    expect(canvas.drawn <= 2 * canvas.shown + 1 && canvas.drawn >= 2 * canvas.shown - 1,
           `a 3x phone's canvas is drawn ${canvas.drawn} pixels wide for ${canvas.shown} page pixels`);
  });

  await check("the icons have the sizes the manifest gives", async () => {
    const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
    expect(manifest.icons.length >= 2, "the manifest names fewer than two icons");
    for (const icon of manifest.icons) {
      const png = PNG.read(readFileSync(join(site, icon.src)));
      expect(`${png.width}x${png.height}` === icon.sizes, `${icon.src} is ${png.width}x${png.height}, not ${icon.sizes}`);
    }
  });

  await check("the settings slider sets the music volume, and another tab sees it", async () => {
    other = await openPage(browser, PHONE);
    await load(other, url);
    volume = await openSettingsAndSetVolume(page, AT.volumeQuarter);
    expect(volume > 0.05 && volume < 0.5, `the volume is ${volume} after a tap at a quarter of the slider`);
    await waitForState(other, (s) => s.records.MV === volume, "the other tab taking the new volume");
  });

  await check("the first tap started the sound through an AudioWorklet and asked for full screen", async () => {
    const sound = await waitForSound(page, "running", "after the first tap");
    expect(sound.output === "AudioWorklet", `the sound plays through ${sound.output}`);
    expect(await page.evaluate(() => document.fullscreenElement !== null), "the page is not in full screen");
  });

  await check("Play and the lobby lead into Level-1, and taps jump", async () => {
    await tap(page, ...AT.menuPlay);
    await waitForState(page, (s) => s.watch.LobbyScreen && s.watch.LobbyScreen.active, "the lobby", {watch: ["LobbyScreen"]});
    await tap(page, ...AT.lobbyPlay);
    await waitForState(page, (s) => s.scene === "Level-1" && s.player, "Level-1");
    await uncovered(page);
    // Rising (jumpVel) lasts a quarter of a second: a runner half a unit over Level-1's first ground
    // (at height 0) is in the air from a jump too.
    const inTheAir = (s) => s.player && (s.player.jumpVel > 0 || /jump/.test(s.player.animation) || s.player.position[1] > 0.5);
    let jumped = false;
    // Presses go on until one lands once the runner stands: the first frames of a level can be slow.
    for (let i = 0; i < 20 && !jumped; i++) {
      await page.bringToFront();
      await page.touchscreen.touchStart(...AT.sky);
      const pressed = (await state(page)).frame;
      for (let s = await state(page); !jumped && s.frame < pressed + 20; s = await state(page)) {
        jumped = inTheAir(s);
        await pause(10);
      }
      await page.touchscreen.touchEnd();
      await frames(page, 5);
    }
    expect(jumped, "no jump was seen after twenty taps");
    const [sky, grass] = await colourShares(page, join(shots, "phone-level.png"), [[96, 165, 230], [93, 190, 85]]);
    expect(sky > 0.15 && grass > 0.005, `the level does not look drawn (sky ${sky.toFixed(3)}, grass ${grass.toFixed(3)})`);
  });

  await check("a hidden tab pauses the level and its sound, and learn more opens a new tab", async () => {
    await setHidden(page, true);
    await waitForSound(page, "suspended", "while hidden");
    await setHidden(page, false);
    await waitForState(page, (s) => s.timeScale === 0 && s.HUD && s.HUD.menu === "pause", "the pause menu");
    await waitForSound(page, "running", "once shown again");
    // Learn more goes through the hosting page's script; the tab it would open is only noted here.
    await page.evaluate(() => {
      window.open = (...args) => {
        window.leapwayTestOpened = args;
        return null;
      };
    });
    await tap(page, ...AT.learnMore);
    await page.waitForFunction(() => window.leapwayTestOpened, {timeout: 10000});
    const opened = await page.evaluate(() => window.leapwayTestOpened);
    const webPage = JSON.parse(readFileSync(new URL("../../content/settings.json", import.meta.url))).productWebPage;
    expect(JSON.stringify(opened) === JSON.stringify([webPage, "_blank", "noopener,noreferrer"]),
           `learn more opened ${JSON.stringify(opened)}`);
    await tap(page, ...AT.menuResume);
    await waitForState(page, (s) => s.timeScale === 1, "the game going on after Resume");
  });

  await check("turning the phone upright quiets the sound, and turning it back opens the pause menu", async () => {
    await page.setViewport({...PHONE, width: 390, height: 844});
    await waitForState(page, (s) => s.timeScale === 0, "the game waiting behind the card");
    await waitForSound(page, "suspended", "while upright");
    await page.setViewport(PHONE);
    await waitForState(page, (s) => s.timeScale === 0 && s.HUD && s.HUD.menu === "pause", "the pause menu once turned back");
    await waitForSound(page, "running", "once turned back");
    await tap(page, ...AT.menuResume);
    await waitForState(page, (s) => s.timeScale === 1, "the game going on after Resume");
  });

  await check("three falls end the game and leave records, which the other tab sees", async () => {
    for (let life = 0; life < 3; life++) {
      await waitForState(page, (s) => s.Player.isDead || s.LevelManager.gameOver, "a fall", {timeout: 90000});
      if (life === 2) break;
      // The prompt takes a jump once it has shown for 2 s of game time.
      const shown = await waitForState(page, (s) => s.HUD && s.HUD.retryShown, "the retry prompt");
      await waitForState(page, (s) => s.time >= shown.time + 2.1, "the prompt's first 2 s");
      await tap(page, ...AT.retry);
      await waitForState(page, (s) => !s.Player.isDead, "the retry");
    }
    const s = await waitForState(page, (s) => s.records.highscore !== null && s.records.highlvl !== null, "records in the store");
    await waitForState(other, (o) => o.records.highscore === s.records.highscore && o.records.highlvl === s.records.highlvl,
                       "the other tab taking the records");
  });

  await check("a volume set in the other tab keeps the records and reaches this tab", async () => {
    const records = (await state(page)).records;
    const changed = await openSettingsAndSetVolume(other, AT.volumeThreeQuarters);
    await waitForState(page, (s) => s.records.MV === changed, "this tab taking the other's volume");
    const kept = await waitForState(other, () => true, "");
    const stored = await storedRecords(page);
    expect(stored.highscore === records.highscore && stored.highlvl === records.highlvl && stored.MV === changed,
           `the storage holds ${JSON.stringify(stored)} (records ${JSON.stringify(records)}, volume ${changed})`);
    expect(kept.records.highscore === records.highscore, `the other tab reads highscore ${kept.records.highscore}`);
    volume = changed;
  });

  await check("the records and the volume are still there after a reload", async () => {
    const before = (await state(page)).records;
    await page.reload();
    await firstFrame(page);
    const s = await state(page);
    expect(s.records.highlvl === 1 && s.records.highscore === before.highscore, `records after a reload: ${JSON.stringify(s.records)}`);
    expect(Math.abs(s.records.MV - volume) < 1e-6, `the volume came back as ${s.records.MV}, not ${volume}`);
  });

  await check("the lobby opens the level map, a tile starts practice, and the map and its files stay across a reload", async () => {
    await uncovered(page);
    await tap(page, ...AT.menuPlay);
    await waitForState(page, (s) => s.watch.LobbyScreen && s.watch.LobbyScreen.active, "the lobby", {watch: ["LobbyScreen"]});
    await tap(page, ...AT.lobbyMap);
    await waitForState(page, (s) => s.scene === "LevelMap", "the level map");
    let s = await uncovered(page);
    const map = s.levelMap;
    expect(map.length === 10 && map[0].open && !map[1].open, `the map after a game over on level 1: ${JSON.stringify(map.slice(0, 3))}`);
    await page.screenshot({path: join(shots, "phone-level-map.png")});
    await tap(page, ...AT.mapLevel2);  // locked: nothing
    await frames(page, 90);
    expect((await state(page)).scene === "LevelMap", "a locked tile started a level");
    await tap(page, ...AT.mapLevel1);
    await waitForState(page, (s) => s.scene === "Level-1" && s.run && s.run.practice, "practice of level 1");
    await uncovered(page);
    await page.keyboard.press("Escape");
    await waitForState(page, (s) => s.timeScale === 0, "the pause menu");
    await tap(page, ...AT.pauseHome);
    await waitForState(page, (s) => s.scene === "LevelMap", "the map again after leaving the practice");
    // A file the game keeps beside its records (a ghost) goes to the page's storage and comes back.
    const kept = await page.evaluate(() => Module.leapwayKeptFiles);
    await page.evaluate(() => Module.leapwayFiles.put("ghost-Test.json", "{\"kept\": true}"));
    await page.waitForFunction((before) => Module.leapwayKeptFiles > before, {timeout: 10000}, kept);
    await page.reload();
    await firstFrame(page);
    const file = await page.evaluate(() => Module.leapwayDataFile("ghost-Test.json"));
    expect(file === "{\"kept\": true}", `the kept file came back as ${file}`);
    s = await state(page);
    expect(JSON.stringify(s.levelMap) === JSON.stringify(map), `the map after a reload: ${JSON.stringify(s.levelMap.slice(0, 3))}`);
  });

  await check("a storage cleared under the game gets the game's records and volume back", async () => {
    const before = (await state(page)).records;
    expectedErrors.push(/records could not be written|records reached this browser's storage again/);
    const cdp = await page.createCDPSession();
    await cdp.send("Storage.clearDataForOrigin", {origin: new URL(url).origin, storageTypes: "indexeddb"});
    const changed = await openSettingsAndSetVolume(page, AT.volumeQuarter);
    const until = Date.now() + 20000;
    let stored = {};
    while (Date.now() < until) {
      stored = await storedRecords(page).catch(() => ({}));
      if (stored.MV === changed && stored.highscore === before.highscore) break;
      await frames(page, 5);
    }
    expect(stored.MV === changed && stored.highscore === before.highscore && stored.highlvl === before.highlvl,
           `after clearing, the storage holds ${JSON.stringify(stored)}`);
    await page.reload();
    await firstFrame(page);
    const s = await state(page);
    expect(s.records.MV === changed && s.records.highscore === before.highscore, `after a reload: ${JSON.stringify(s.records)}`);
    volume = changed;
  });

  await check("with the network cut the game still starts", async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
    await page.setOfflineMode(true);
    await page.reload();
    await firstFrame(page);
    expect((await state(page)).scene === "MainMenu", "no main menu offline");
    await page.setOfflineMode(false);
  });

  await check("the version request goes through fetch under the game's address rules", async () => {
    const base = `http://127.0.0.1:${backend.address().port}`;
    const answer = consoleLine(page, /minVersion 0\.0\.1, currentMult 7/, 20000);
    await page.evaluate((b) => Module.leapwayRequestVersion(b), base);
    await answer;
    expectedErrors.push(/plain http is only for a server on this machine/);
    const refused = consoleLine(page, /plain http is only for a server on this machine/, 20000);
    await page.evaluate(() => Module.leapwayRequestVersion("http://backend.invalid"));
    await refused;
  });

  await check("full sharpness draws the canvas at the device's whole pixel ratio", async () => {
    await page.evaluate(() => Module.leapwaySetFullSharpness(true));
    await page.waitForFunction(() => Module.canvas.width >= 3 * Module.canvas.clientWidth - 1, {timeout: 20000});
    await page.evaluate(() => Module.leapwaySetFullSharpness(false));
    await page.waitForFunction(() => Module.canvas.width <= 2 * Module.canvas.clientWidth + 1, {timeout: 20000});
  });

  await check("an upright phone shows the turn-your-phone card and the game waits", async () => {
    const upright = await openPage(browser, {...PHONE, width: 390, height: 844});
    await load(upright, url);
    const s = await waitForState(upright, (s) => s.timeScale === 0, "the game waiting behind the card");
    expect(s.scene === "MainMenu", `the scene is ${s.scene}`);
    await frames(upright, 10);  // the card is drawn over whatever the screen shows
    const [night] = await colourShares(upright, join(shots, "phone-upright.png"), [[27, 22, 56]]);
    expect(night > 0.3, `the card's backdrop covers only ${(night * 100).toFixed(0)}%`);
    await upright.setViewport(PHONE);
    await waitForState(upright, (s) => s.timeScale === 1, "the game going on once turned");
    await upright.close();
  });

  await check("a tab closed in the middle of a write leaves a readable store", async () => {
    const first = await openPage(browser, PHONE);
    await load(first, url);
    const before = (await state(first)).records.MV;
    await tap(first, ...AT.menuSettings);
    await waitForState(first, (s) => s.watch["Settings Window"] && s.watch["Settings Window"].active, "the settings window",
                       {watch: ["Settings Window"]});
    await tap(first, ...AT.volumeThreeQuarters);
    const changed = (await state(first)).records.MV;
    await first.close();  // the write to IndexedDB has only just begun
    const second = await openPage(browser, PHONE);
    await load(second, url);
    const after = (await state(second)).records.MV;
    expect(after === before || after === changed, `the volume came back as ${after} (before ${before}, changed to ${changed})`);
    await second.close();
  });

  await check("with a notch the menu's corner labels keep inside the safe area", async () => {
    const notched = await openPage(browser, PHONE);
    const cdp = await notched.createCDPSession();
    await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets: {left: 60, right: 60, top: 0, bottom: 24}});
    await load(notched, url);
    await uncovered(notched);
    const png = PNG.read(await notched.screenshot({path: join(shots, "phone-notch.png")}));
    const scale = png.width / PHONE.width;  // screenshot pixels a page pixel
    let whiteUnderNotch = 0, whiteBeside = 0;
    for (let y = 0; y < 30 * scale; y++)
      for (let x = 0; x < 200 * scale; x++) {
        const [r, g, b] = png.pixel(y * png.width + x);
        if (r > 235 && g > 235 && b > 235) x < 60 * scale ? (whiteUnderNotch += 1) : (whiteBeside += 1);
      }
    expect(whiteUnderNotch === 0 && whiteBeside > 20,
           `the records label has ${whiteUnderNotch} white pixels under the notch and ${whiteBeside} beside it`);
    await notched.close();
  });

  await check("a desktop window of 1280 x 720 draws the menu", async () => {
    const desktop = await openPage(browser, {width: 1280, height: 720});
    await load(desktop, url);
    await uncovered(desktop);
    const [sky] = await colourShares(desktop, join(shots, "desktop.png"), [[93, 156, 228]]);
    expect(sky > 0.2, `only ${(sky * 100).toFixed(0)}% of the menu is sky`);
    await desktop.close();
  });

  await check("the level editor saves a level, keeps it after a reload, proves it, exports and imports", async () => {
    const editor = await openPage(browser, PHONE);
    await load(editor, url);
    await uncovered(editor);
    await tap(editor, ...AT.menuEditor);
    await waitForState(editor, (s) => s.scene === "Editor" && s.editor, "the editor");
    await uncovered(editor);
    await tap(editor, ...AT.paletteCoin);
    await tap(editor, ...AT.editorWorld10x2y);
    await waitForState(editor, (s) => !s.editor.saved, "the coin placed");
    const kept = await editor.evaluate(() => Module.leapwayLevelsKept);
    // Ctrl S: a tap this near the right edge of the emulated phone makes chromium warn that it could not
    // hold the touch back from scrolling, on any page of the game. The keys are held over a few frames: a
    // press and release between two frames of a busy machine can both come before the game looks.
    await editor.keyboard.down("Control");
    await editor.keyboard.down("s");
    await frames(editor, 3);
    await editor.keyboard.up("s");
    await editor.keyboard.up("Control");
    const saved = await waitForState(editor, (s) => s.editor.saved, "the level saved");
    await editor.waitForFunction((before) => Module.leapwayLevelsKept > before, {timeout: 10000}, kept);
    const level = `${saved.editor.level}.json`;
    const find = (levels) => levels.find((l) => l.name === level);
    const before = find(await editor.evaluate(() => Module.leapwayLevels()));
    expect(before && before.text.includes('{"name": "Coin 1", "template": "Coin", "position": [10, 2]}'),
           `the saved level: ${JSON.stringify(before).slice(0, 300)}`);
    // The proof runs in slices on the game's own thread.
    const proved = await waitForState(editor, (s) => s.editor.proofCurrent, "the proof");
    expect(/^finishable, /.test(proved.editor.proof), `the proof said ${proved.editor.proof}`);
    await editor.screenshot({path: join(shots, "phone-editor.png")});

    await editor.reload();
    await firstFrame(editor);
    await uncovered(editor);
    const after = find(await editor.evaluate(() => Module.leapwayLevels()));
    expect(after && after.text === before.text, "the level is not kept after a reload");
    await tap(editor, ...AT.menuPlay);
    await waitForState(editor, (s) => s.watch.LobbyScreen && s.watch.LobbyScreen.active, "the lobby", {watch: ["LobbyScreen"]});
    await tap(editor, ...AT.lobbyRowEdit);
    const reopened = await waitForState(editor, (s) => s.scene === "Editor" && s.editor, "the level from the lobby's list");
    expect(reopened.editor.level === saved.editor.level, `the list's Edit opened ${reopened.editor.level}`);
    await uncovered(editor);

    await editor.evaluate(() => {
      window.leapwayOffered = [];
      const offer = Module.leapwayOfferFile;
      Module.leapwayOfferFile = (name, text) => {
        window.leapwayOffered.push({name, text});
        offer(name, text);
      };
    });
    await tap(editor, ...AT.editorExport);
    await editor.waitForFunction(() => window.leapwayOffered.length > 0, {timeout: 10000});
    const offered = (await editor.evaluate(() => window.leapwayOffered))[0];
    expect(offered.name === level && offered.text === before.text, `exported ${offered.name}: ${offered.text.slice(0, 200)}`);

    const file = join(shots, "Imported Run.json");
    writeFileSync(file, readFileSync(new URL("../../content/scenes/Editor-New-Level.json", import.meta.url)));
    const [chooser] = await Promise.all([editor.waitForFileChooser({timeout: 10000}), tap(editor, ...AT.editorImport)]);
    await chooser.accept([file]);
    const imported = await waitForState(editor, (s) => s.editor && s.editor.level === "Imported Run", "the imported level");
    expect(imported.editor.saved, "the imported level is kept among the levels");
    await editor.close();
  });

  await check("nothing read pixels back from the GPU", async () => {
    const reads = await page.evaluate(() => window.leapwayReadPixels);
    const others = other ? await other.evaluate(() => window.leapwayReadPixels) : 0;
    expect(reads === 0 && others === 0, `${reads} and ${others} reads of pixels back from the GPU`);
  });

  await check("nothing went wrong in the page's console", async () => {
    expect(consoleErrors.length === 0, `console errors and warnings:\n  ${consoleErrors.join("\n  ")}`);
  });
} finally {
  await browser.close();
  server.close();
  backend.close();
}
console.log(`screenshots in ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
