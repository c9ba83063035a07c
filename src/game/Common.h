#pragma once
#include <string>

namespace game {

// Names of the device records in the preference store.
struct Common {
  static inline const std::string highScoreKey = "highscore";
  static inline const std::string highLvlKey = "highlvl";
};

}  // namespace game
