// The page around the game: loading screen, console output, the first tap's full screen and sound,
// and the service worker that lets the game start without a network.
"use strict";

var Module = {
  canvas: document.getElementById("canvas"),
  print: (text) => console.log(text),
  // The game's error lines are errors of the page.
  printErr: (text) => console.error(text),
  setStatus: (text) => {
    const status = document.getElementById("status");
    if (status && text) status.textContent = text.replace(/\(([\d.]+)\/([\d.]+)\)/, (_, got, all) =>
      "(" + Math.round((100 * got) / all) + "%)");
  },
  onLeapwayFirstFrame: () => {
    document.getElementById("loading").classList.add("gone");
    keepForOffline();
    if ((window.devicePixelRatio || 1) > 2) requestAnimationFrame(watchFrameRate);
  },
  onAbort: (what) => {
    const status = document.getElementById("status");
    if (status) status.textContent = "Leapway could not start: " + what;
  },
};

// The canvas is drawn at a pixel ratio of at most 2: a 3x phone then fills 2.25 times fewer pixels and
// keeps its 60 frames a second. The setting "fullSharpness" (Module.leapwaySetFullSharpness(true))
// draws at the device's whole ratio, and so does a device that holds 60 frames a second at 2 over its
// first 4 seconds (it goes back to 2 for good if it then falls behind).
const sharpness = {full: false, fast: false, tried: false, intervals: [], last: 0};
Module.leapwayPixelRatio = () => {
  const device = window.devicePixelRatio || 1;
  return sharpness.full || sharpness.fast ? device : Math.min(device, 2);
};
Module.leapwayUseFullSharpness = (full) => {
  const before = Module.leapwayPixelRatio();
  sharpness.full = full;
  if (Module.leapwayPixelRatio() !== before) window.dispatchEvent(new Event("resize"));  // SDL sizes the canvas again
};
Module.leapwaySetFullSharpness = (on) => Module._leapway_set_full_sharpness(on ? 1 : 0);
function watchFrameRate(now) {
  if (sharpness.last > 0 && !document.hidden) sharpness.intervals.push(now - sharpness.last);
  sharpness.last = now;
  const frames = sharpness.intervals;
  if (frames.length === 240) {
    const late = frames.filter((ms) => ms > 20).length / frames.length;
    frames.length = 0;
    const before = Module.leapwayPixelRatio();
    if (!sharpness.tried && late < 0.02) {
      sharpness.tried = true;
      sharpness.fast = true;
    } else if (sharpness.fast && late > 0.1) {
      sharpness.fast = false;  // not fast enough after all: back to 2, and no more tries
    } else if (sharpness.tried) {
      return;  // settled: no need to watch on
    }
    if (Module.leapwayPixelRatio() !== before) window.dispatchEvent(new Event("resize"));
  }
  requestAnimationFrame(watchFrameRate);
}

// Browsers let sound start only from a touch, a click or a key; the game's own handlers still see
// that same press, so the first tap is a jump as much as any other.
function resumeSound() {
  if (Module.leapwayAudio) Module.leapwayAudio.start();
}
for (const type of ["pointerdown", "pointerup", "touchend", "keydown"]) {
  window.addEventListener(type, resumeSound, {capture: true, passive: true});
}

// The first tap asks for the whole screen (and, where the browser allows it, landscape); a player who
// leaves full screen is not asked again.
let askedForFullScreen = false;
window.addEventListener("pointerup", (event) => {
  if (askedForFullScreen || event.pointerType !== "touch") return;
  askedForFullScreen = true;
  const page = document.documentElement;
  if (!page.requestFullscreen || document.fullscreenElement) return;
  page.requestFullscreen({navigationUI: "hide"})
    .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock("landscape") : null)
    .catch(() => {});  // refused or not offered: the game plays in the page as it is
}, {capture: true, passive: true});

// Records are asked to stay when the browser runs short of space (granted or not, the game goes on).
if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

// After the first visit the service worker starts the game without a network. It is registered once
// the first frame is drawn: its copy of the game would otherwise share a slow link with the first load.
function keepForOffline() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.register("sw.js").catch((error) => console.warn("Leapway: no offline start:", error));
}
