#pragma once
#include <string>

namespace platform {
class PreferenceStore;
}

namespace game {

// Whether practice draws the level's best run as a ghost: stored on the device under "ghost" (1 on, 0
// off), on until the player switches it off; last writer wins.
struct GhostSetting {
  static inline const std::string key = "ghost";
  static bool enabled(const platform::PreferenceStore& prefs);
  static void set(platform::PreferenceStore& prefs, bool on);
};

}  // namespace game
