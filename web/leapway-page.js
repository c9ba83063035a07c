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
  onLeapwayFirstFrame: () => document.getElementById("loading").classList.add("gone"),
  onAbort: (what) => {
    const status = document.getElementById("status");
    if (status) status.textContent = "Leapway could not start: " + what;
  },
};

// Browsers let sound start only from a touch, a click or a key; the game's own handlers still see
// that same press, so the first tap is a jump as much as any other.
function resumeSound() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state === "suspended") context.resume().catch(() => {});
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

// After the first visit the service worker starts the game without a network.
if ("serviceWorker" in navigator) {
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("Leapway: no offline start:", error));
  });
}
