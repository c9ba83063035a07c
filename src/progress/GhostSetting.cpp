#include "progress/GhostSetting.h"

#include "platform/PreferenceStore.h"

namespace game {

// Anything but a stored 0 is on: a bad value never hides the ghost.
bool GhostSetting::enabled(const platform::PreferenceStore& prefs) { return prefs.GetInt(key, 1) != 0; }

void GhostSetting::set(platform::PreferenceStore& prefs, bool on) { prefs.SetInt(key, on ? 1 : 0); }

}  // namespace game
