#pragma once
#include <functional>

#include "platform/Screen.h"

namespace platform::web {

// The folder the page mounts on the browser's IndexedDB before the game starts (web/leapway-pre.js).
inline constexpr const char* kDataFolder = "/data";

// The page's safe-area insets (a phone's notch and rounded corners) in the pixels drawn into.
ScreenInsets safeAreaInsets();

// Sends the data folder to IndexedDB. Asynchronous: a write reaches the browser's storage some
// milliseconds later, and writes asked for while one is on its way follow it, one after another.
void keepDataFolder();

// Calls `frame` from the page's animation callback, once per frame the browser draws, until it
// returns false. Returns at once: the page drives the game from then on.
void runEveryAnimationFrame(std::function<bool()> frame);

// Tells the page the game has drawn its first frame (for the loading screen and the benchmark).
void firstFrameDrawn();

}  // namespace platform::web
