#pragma once
#include <string>

namespace platform::web {

// Sends a file of the in-memory levels folder, as it is now, to the browser's storage (IndexedDB),
// from which the page puts it back into the folder before the game starts (web/leapway-pre.js).
// Asynchronous: it is kept some milliseconds later.
void keepLevelFile(const std::string& path);

}  // namespace platform::web
