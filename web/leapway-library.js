// Pieces of emscripten's own page library that the game replaces or asks for by name.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas by the device's pixel ratio; the page caps it (web/leapway-page.js), so a 3x
  // phone draws 2.25 times fewer pixels unless it is fast enough or the player asks for full sharpness.
  emscripten_get_device_pixel_ratio: function () {
    return Module.leapwayPixelRatio ? Module.leapwayPixelRatio() : (window.devicePixelRatio || 1);
  },
});
