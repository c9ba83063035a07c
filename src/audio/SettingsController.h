#pragma once
#include <string>

namespace game {

// The one volume setting of the game, a factor from 0 to 1 stored on the device under "MV". The audio
// manager scales music and effects by it; each enemy scales its sounds by the value at its first frame.
// (The settings window that changes it comes with the user interface.)
class SettingsController {
 public:
  static inline float musicVolume = 0.5f;
  static inline const std::string musicKey = "MV";

  // Loads the stored setting, if there is one.
  static void SetCachedVolume();
};

}  // namespace game
