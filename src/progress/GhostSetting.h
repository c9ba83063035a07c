#pragma once
#include <string>

#include "platform/PreferenceKey.h"

namespace platform {
class PreferenceStore;
}

namespace game {

// Whether practice draws the level's best run as a ghost: stored on the device under "ghost" (1 on, 0
// off), on until the player switches it off; last writer wins.
struct GhostSetting {
  static inline const platform::PreferenceKey key{"ghost", platform::MergeRule::LastWriterWins};  // a setting
  static bool enabled(const platform::PreferenceStore& prefs);
  static void set(platform::PreferenceStore& prefs, bool on);
};

}  // namespace game
