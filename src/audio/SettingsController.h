#pragma once
#include <string>

#include "game/ClassSingleton.h"
#include "platform/ProcessWide.h"
#include "platform/content/Assets.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"

namespace game {

// The one volume setting of the game, a factor from 0 to 1 stored on the device under "MV", and the
// settings window that changes it: a slider and an icon showing the volume in four steps. The audio
// manager scales music and effects by the setting; each enemy scales its sounds by the value at its
// first frame.
class SettingsController : public ClassSingleton<SettingsController> {
 public:
  platform::Handle<platform::GameObject> settingsWindow;
  platform::Handle<platform::UISlider> musicVol;
  platform::Handle<platform::UIImage> volumeImg;
  platform::SkeletonRef vol0, vol1, vol2, vol3;
  bool openAtStart = true;

  static inline float musicVolume = 0.5f;
  static inline const platform::ProcessWide processWide{musicVolume};
  static inline const std::string musicKey = "MV";

  static void declare(platform::ComponentDecl<SettingsController>& d);

  // Loads the stored setting, if there is one.
  static void SetCachedVolume();
  void ToggleOpen(bool isOpen);
  void OnMusicVolumeChange();
  void SetVolumes();
  // The icon for a volume: silent, low, middle or high.
  const platform::SkeletonRef& iconFor(float volume) const;

 protected:
  void start() override;
};

}  // namespace game
