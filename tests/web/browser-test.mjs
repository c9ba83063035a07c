// The browser build under headless chromium at a phone's size with touch: the page loads and draws,
// Play and the lobby lead into Level-1, taps jump, the volume and the records are still there after a
// reload, the game starts with the network cut, the version request goes through fetch under the game's
// address rules, an upright window shows the turn-your-phone card, and the level editor saves, keeps,
// proves, exports and imports a level. Any error in the page's console fails the test.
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

const PHONE = {width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
let passed = 0;
let failed = 0;
const consoleErrors = [];
const expectedErrors = [];  // errors a check provokes on purpose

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

async function openPage(browser, viewport) {
  const page = await browser.newPage();
  page.on("console", (message) => {
    if (message.type() !== "error") return;
    const text = message.text();
    if (!expectedErrors.some((pattern) => pattern.test(text))) consoleErrors.push(text);
  });
  page.on("pageerror", (error) => consoleErrors.push(`uncaught: ${error.message}`));
  await page.setViewport(viewport);
  return page;
}
async function load(page, url) {
  await page.goto(url);
  await firstFrame(page);
}
async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.leapwayFirstFrameAt, {timeout: 30000});
}
const state = (page) => page.evaluate(() => Module.leapwayState());
async function waitForState(page, test, what, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const s = await state(page);
    if (test(s)) return s;
    if (Date.now() > until) throw new Error(`${what} did not happen in ${timeout / 1000} s (last state: ${JSON.stringify(s).slice(0, 300)})`);
    await sleep(50);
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
async function tap(page, x, y, holdMs = 60) {
  await page.touchscreen.touchStart(x, y);
  await sleep(holdMs);
  await page.touchscreen.touchEnd();
  await sleep(80);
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
  volumeQuarter: [381, 261], volumeThreeQuarters: [462, 261], settingsClose: [422, 339], sky: [560, 120], retry: [712, 268],
  menuResume: [422, 310], learnMore: [422, 363],
  // The level editor (docs/editor.md gives them at 1280 x 720; here each is scaled by 390/720, the
  // right-hand ones from the right edge, the lobby's list from the middle).
  menuEditor: [774, 353], editorExport: [316, 16], editorImport: [260, 16], paletteCoin: [434, 351],
  editorWorld10x2y: [373, 219], lobbyRowEdit: [659, 121],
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

  await check("the page loads and draws the main menu", async () => {
    await load(page, url);
    await sleep(1200);  // the loading screen and the curtain fade out
    const s = await state(page);
    expect(s.scene === "MainMenu", `the first scene is ${s.scene}`);
    const [sky] = await colourShares(page, join(shots, "phone-menu.png"), [[93, 156, 228]]);
    expect(sky > 0.2, `only ${(sky * 100).toFixed(0)}% of the menu is sky`);
  });

  await check("the settings slider sets the music volume", async () => {
    await tap(page, ...AT.menuSettings);
    await sleep(300);
    await tap(page, ...AT.volumeQuarter);
    const s = await waitForState(page, (s) => s.records.MV !== null, "a volume in the store");
    volume = s.records.MV;
    expect(volume > 0.05 && volume < 0.5, `the volume is ${volume} after a tap at a quarter of the slider`);
    await tap(page, ...AT.settingsClose);
  });

  await check("the first tap started the sound and asked for full screen", async () => {
    const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    expect(sound === "running", `the page's sound is ${sound}`);
    expect(await page.evaluate(() => document.fullscreenElement !== null), "the page is not in full screen");
  });

  await check("Play and the lobby lead into Level-1, and taps jump", async () => {
    await tap(page, ...AT.menuPlay);
    await sleep(400);
    await tap(page, ...AT.lobbyPlay);
    await waitForState(page, (s) => s.scene === "Level-1" && s.player, "Level-1");
    let jumped = false;
    // Taps go on until one lands after the iris has opened and the runner stands: on a busy machine
    // the page's first frames of a level can take a few seconds.
    for (let i = 0; i < 20 && !jumped; i++) {
      await tap(page, ...AT.sky, 150);
      const s = await state(page);
      // Rising (jumpVel) lasts a quarter of a second and the state may be read on the way down: a
      // runner half a unit over Level-1's first ground (at height 0) is in the air from a jump too.
      jumped = s.player && (s.player.jumpVel > 0 || /jump/.test(s.player.animation) || s.player.position[1] > 0.5);
      await sleep(250);
    }
    expect(jumped, "no jump was seen after twenty taps");
    const [sky, grass] = await colourShares(page, join(shots, "phone-level.png"), [[96, 165, 230], [93, 190, 85]]);
    expect(sky > 0.15 && grass > 0.005, `the level does not look drawn (sky ${sky.toFixed(3)}, grass ${grass.toFixed(3)})`);
  });

  await check("a hidden tab pauses the level as a lost focus does, and learn more opens a new tab", async () => {
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", {value: h, configurable: true});
      Object.defineProperty(document, "visibilityState", {value: h ? "hidden" : "visible", configurable: true});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await setHidden(false);
    await waitForState(page, (s) => s.timeScale === 0, "the pause");
    await sleep(300);
    // Learn more goes through the hosting page's script; the tab it would open is only noted here.
    await page.evaluate(() => {
      window.open = (...args) => {
        window.leapwayTestOpened = args;
        return null;
      };
    });
    await tap(page, ...AT.learnMore);
    await page.waitForFunction(() => window.leapwayTestOpened, {timeout: 5000});
    const opened = await page.evaluate(() => window.leapwayTestOpened);
    const webPage = JSON.parse(readFileSync(new URL("../../content/settings.json", import.meta.url))).productWebPage;
    expect(JSON.stringify(opened) === JSON.stringify([webPage, "_blank", "noopener,noreferrer"]),
           `learn more opened ${JSON.stringify(opened)}`);
    await tap(page, ...AT.menuResume);
    await waitForState(page, (s) => s.timeScale === 1, "the game going on after Resume");
  });

  await check("three falls end the game and leave records", async () => {
    for (let life = 0; life < 3; life++) {
      await waitForState(page, (s) => s.Player.isDead || s.LevelManager.gameOver, "a fall", 30000);
      if (life === 2) break;
      await sleep(2300);  // the prompt takes a jump once it has shown for 2 s
      await tap(page, ...AT.retry);
      await waitForState(page, (s) => !s.Player.isDead, "the retry");
    }
    await waitForState(page, (s) => s.records.highscore !== null && s.records.highlvl !== null, "records in the store");
    // The store writes half a second after a change; then the folder goes on to IndexedDB.
    const kept = await page.evaluate(() => Module.leapwayKeptWrites);
    await page.waitForFunction((before) => Module.leapwayKeptWrites > before, {timeout: 10000}, kept);
  });

  await check("the records and the volume are still there after a reload", async () => {
    await page.reload();
    await firstFrame(page);
    const s = await state(page);
    expect(s.records.highlvl === 1 && s.records.highscore !== null, `records after a reload: ${JSON.stringify(s.records)}`);
    expect(Math.abs(s.records.MV - volume) < 1e-6, `the volume came back as ${s.records.MV}, not ${volume}`);
  });

  await check("with the network cut the game still starts", async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 10000});
    await page.setOfflineMode(true);
    await page.reload();
    await firstFrame(page);
    expect((await state(page)).scene === "MainMenu", "no main menu offline");
    await page.setOfflineMode(false);
  });

  await check("the version request goes through fetch under the game's address rules", async () => {
    const base = `http://127.0.0.1:${backend.address().port}`;
    const answer = consoleLine(page, /minVersion 0\.0\.1, currentMult 7/, 10000);
    await page.evaluate((b) => Module.leapwayRequestVersion(b), base);
    await answer;
    expectedErrors.push(/plain http is only for a server on this machine/);
    const refused = consoleLine(page, /plain http is only for a server on this machine/, 5000);
    await page.evaluate(() => Module.leapwayRequestVersion("http://backend.invalid"));
    await refused;
  });

  await check("an upright phone shows the turn-your-phone card and the game waits", async () => {
    const upright = await openPage(browser, {...PHONE, width: 390, height: 844});
    await load(upright, url);
    await sleep(500);
    const s = await state(upright);
    expect(s.timeScale === 0, `game time runs behind the card (scale ${s.timeScale})`);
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
    await sleep(300);
    await tap(first, ...AT.volumeThreeQuarters);
    const changed = (await state(first)).records.MV;
    await first.close();  // the sync to IndexedDB has only just begun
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
    await sleep(1200);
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
    await sleep(1200);
    const [sky] = await colourShares(desktop, join(shots, "desktop.png"), [[93, 156, 228]]);
    expect(sky > 0.2, `only ${(sky * 100).toFixed(0)}% of the menu is sky`);
    await desktop.close();
  });

  await check("the level editor saves a level, keeps it after a reload, proves it, exports and imports", async () => {
    const editor = await openPage(browser, PHONE);
    await load(editor, url);
    await sleep(1200);
    await tap(editor, ...AT.menuEditor);
    await waitForState(editor, (s) => s.scene === "Editor" && s.editor, "the editor");
    await sleep(300);
    await tap(editor, ...AT.paletteCoin);
    await tap(editor, ...AT.editorWorld10x2y);
    const kept = await editor.evaluate(() => Module.leapwayKeptWrites);
    // Ctrl S: a tap this near the right edge of the emulated phone makes chromium log that it could not
    // hold the touch back from scrolling, on any page of the game.
    await editor.keyboard.down("Control");
    await editor.keyboard.press("s");
    await editor.keyboard.up("Control");
    const saved = await waitForState(editor, (s) => s.editor.saved, "the level saved");
    await editor.waitForFunction((before) => Module.leapwayKeptWrites > before, {timeout: 10000}, kept);
    const level = `${saved.editor.level}.json`;
    const find = (levels) => levels.find((l) => l.name === level);
    const before = find(await editor.evaluate(() => Module.leapwayLevels()));
    expect(before && before.text.includes('{"name": "Coin 1", "template": "Coin", "position": [10, 2]}'),
           `the saved level: ${JSON.stringify(before).slice(0, 300)}`);
    // The proof runs in slices on the game's own thread.
    const proved = await waitForState(editor, (s) => s.editor.proofCurrent, "the proof", 60000);
    expect(/^finishable, /.test(proved.editor.proof), `the proof said ${proved.editor.proof}`);
    await editor.screenshot({path: join(shots, "phone-editor.png")});

    await editor.reload();
    await firstFrame(editor);
    await sleep(1200);
    const after = find(await editor.evaluate(() => Module.leapwayLevels()));
    expect(after && after.text === before.text, "the level is not kept after a reload");
    await tap(editor, ...AT.menuPlay);
    await sleep(400);
    await tap(editor, ...AT.lobbyRowEdit);
    const reopened = await waitForState(editor, (s) => s.scene === "Editor" && s.editor, "the level from the lobby's list");
    expect(reopened.editor.level === saved.editor.level, `the list's Edit opened ${reopened.editor.level}`);

    await editor.evaluate(() => {
      window.leapwayOffered = [];
      const offer = Module.leapwayOfferFile;
      Module.leapwayOfferFile = (name, text) => {
        window.leapwayOffered.push({name, text});
        offer(name, text);
      };
    });
    await sleep(300);
    await tap(editor, ...AT.editorExport);
    await editor.waitForFunction(() => window.leapwayOffered.length > 0, {timeout: 5000});
    const offered = (await editor.evaluate(() => window.leapwayOffered))[0];
    expect(offered.name === level && offered.text === before.text, `exported ${offered.name}: ${offered.text.slice(0, 200)}`);

    const file = join(shots, "Imported Run.json");
    writeFileSync(file, readFileSync(new URL("../../content/scenes/Editor-New-Level.json", import.meta.url)));
    const [chooser] = await Promise.all([editor.waitForFileChooser({timeout: 5000}), tap(editor, ...AT.editorImport)]);
    await chooser.accept([file]);
    const imported = await waitForState(editor, (s) => s.editor && s.editor.level === "Imported Run", "the imported level");
    expect(imported.editor.saved, "the imported level is kept among the levels");
    await editor.close();
  });

  await check("nothing went wrong in the page's console", async () => {
    expect(consoleErrors.length === 0, `console errors:\n  ${consoleErrors.join("\n  ")}`);
  });
} finally {
  await browser.close();
  server.close();
  backend.close();
}
console.log(`screenshots in ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
