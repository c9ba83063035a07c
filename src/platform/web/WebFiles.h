#pragma once

namespace platform {
class PreferenceStore;
}

namespace platform::web {

// Keeps the files the game writes beside its records (the practice ghosts) in the browser's storage
// (web/leapway-pre.js): each file, once written to the data folder, is sent on whole; the page puts
// them back in the folder before the game starts.
void keepFilesInBrowser(PreferenceStore& store);

}  // namespace platform::web
