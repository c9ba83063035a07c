#pragma once
#include "platform/PreferenceKey.h"

namespace game {

// The device records in the preference store: a record is replaced only by a greater one, whichever
// tab or copy of the game writes last.
struct Common {
  static inline const platform::PreferenceKey highScoreKey{"highscore", platform::MergeRule::GreaterWins};
  static inline const platform::PreferenceKey highLvlKey{"highlvl", platform::MergeRule::GreaterWins};
};

}  // namespace game
