#pragma once
#include <functional>

#include "platform/PreferenceKey.h"
#include "platform/Screen.h"

namespace platform {
class PreferenceStore;
}

namespace platform::web {

// The in-memory folder the page fills with the records kept in the browser's storage before the game
// starts, with the editor's levels folder mounted on IndexedDB in it (web/leapway-pre.js).
inline constexpr const char* kDataFolder = "/data";

// The page's safe-area insets (a phone's notch and rounded corners) in the pixels drawn into.
ScreenInsets safeAreaInsets();

// Sends the editor's levels folder (/data/levels, on IndexedDB) to the browser's storage. Asynchronous:
// a save reaches the storage some milliseconds later, and saves asked for while one is on its way
// follow it, one after another. (Records and settings go to the storage key by key, WebRecords.h.)
void keepDataFolder();

// Calls `frame` from the page's animation callback, once per frame the browser draws, until it
// returns false. Returns at once: the page drives the game from then on.
void runEveryAnimationFrame(std::function<bool()> frame);

// Tells the page the game has drawn its first frame (for the loading screen and the benchmark).
void firstFrameDrawn();

// The setting that draws the canvas at the device's whole pixel ratio (1) instead of at most 2 (0 or
// absent; a device fast enough gets the whole ratio anyway).
inline const PreferenceKey kFullSharpness{"fullSharpness", MergeRule::LastWriterWins};
// Once a frame: tells the page when the setting changed (in this tab or another).
void followSharpnessSetting(const PreferenceStore& prefs);

}  // namespace platform::web
