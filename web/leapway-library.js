// Pieces of emscripten's own page library that SDL's sound code calls by name: asking for them here
// makes the build include them.
mergeInto(LibraryManager.library, {
  leapway_sound_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  leapway_sound_needs: function () {},
});
