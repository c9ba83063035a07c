#pragma once
#include <string>

#include "game/ClassSingleton.h"
#include "platform/PreferenceKey.h"
#include "platform/ProcessWide.h"
#include "platform/content/Assets.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"

namespace game {

// The volume setting of the game, a factor from 0 to 1 stored on the device under "MV", and the
// settings window that changes it: a slider and an icon showing the volume in four steps. The audio
// manager scales music and effects by the setting; each enemy scales its sounds by the value at its
// first frame. Beside it, the effects volume ("FXV", 1 until a player moves its slider) scales the
// sound effects alone, on top of the volume setting.
class SettingsController : public ClassSingleton<SettingsController> {
 public:
  platform::Handle<platform::GameObject> settingsWindow;
  platform::Handle<platform::UISlider> musicVol;
  platform::Handle<platform::UIImage> volumeImg;
  platform::SkeletonRef vol0, vol1, vol2, vol3;
  platform::Handle<platform::UISlider> effectsVol;
  platform::Handle<platform::UIImage> effectsImg;
  bool openAtStart = true;

  static inline float musicVolume = 0.5f;
  static inline float effectsVolume = 1.0f;
  static inline const platform::ProcessWide processWide{musicVolume, effectsVolume};
  // Settings: the volume written last wins.
  static inline const platform::PreferenceKey musicKey{"MV", platform::MergeRule::LastWriterWins};
  static inline const platform::PreferenceKey effectsKey{"FXV", platform::MergeRule::LastWriterWins};

  // What a sound effect's configured volume is multiplied by: the volume setting and the effects volume.
  static float effectsScale() { return musicVolume * effectsVolume; }

  static void declare(platform::ComponentDecl<SettingsController>& d);

  // Loads the stored settings, those there are.
  static void SetCachedVolume();
  void ToggleOpen(bool isOpen);
  void OnMusicVolumeChange();
  void OnEffectsVolumeChange();
  void SetVolumes();
  // The icon for a volume: silent, low, middle or high.
  const platform::SkeletonRef& iconFor(float volume) const;

 protected:
  void start() override;
};

}  // namespace game
