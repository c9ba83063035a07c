#include "audio/SettingsController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void SettingsController::declare(platform::ComponentDecl<SettingsController>& d) {
  d.describe(
      "The settings window: a slider for the game's one volume setting (stored on the device as \"MV\") and an icon "
      "showing it in four steps. Bind the window's open and close controls to `ToggleOpen` and the slider's "
      "`onValueChanged` to `OnMusicVolumeChange`.");
  d.field("settingsWindow", &SettingsController::settingsWindow).required().doc("The window, shown and hidden by ToggleOpen.");
  d.field("musicVol", &SettingsController::musicVol).required().doc("The volume slider, 0 to 1.");
  d.field("volumeImg", &SettingsController::volumeImg).doc("The volume icon.");
  d.field("vol0", &SettingsController::vol0).doc("Icon for silence.");
  d.field("vol1", &SettingsController::vol1).doc("Icon for a low volume (above 0).");
  d.field("vol2", &SettingsController::vol2).doc("Icon for a middle volume (above 0.3).");
  d.field("vol3", &SettingsController::vol3).doc("Icon for a high volume (above 0.77).");
  d.field("openAtStart", &SettingsController::openAtStart)
      .doc("Open the window (showing the stored setting) at the first frame; false keeps it hidden until ToggleOpen(true).");
  d.action("ToggleOpen", &SettingsController::ToggleOpen);
  d.action("OnMusicVolumeChange", &SettingsController::OnMusicVolumeChange);
}

void SettingsController::SetCachedVolume() {
  auto& engine = platform::Engine::current();
  auto& store = engine.prefs();
  if (!store.HasKey(musicKey)) return;
  const float stored = store.GetFloat(musicKey, musicVolume);
  // A hand-edited or foreign file may hold any number; the mixer takes only 0 to 1.
  const float usable = std::isnan(stored) ? musicVolume : std::clamp(stored, 0.0f, 1.0f);
  if (usable != stored)
    engine.log().info(fmt::format("Settings: the stored volume \"{}\" is {}, outside 0 to 1; using {}", musicKey.name(), stored, usable));
  musicVolume = usable;
}

void SettingsController::start() {
  // The copy the level menu spawns opens at once; one placed in a menu waits for its button.
  ToggleOpen(openAtStart);
}

void SettingsController::ToggleOpen(bool isOpen) {
  if (settingsWindow) settingsWindow->setActive(isOpen);
  if (isOpen && musicVol) musicVol->setValue(musicVolume);  // a different value reports a change
}

const platform::SkeletonRef& SettingsController::iconFor(float v) const {
  if (v > 0.77f) return vol3;
  if (v > 0.3f) return vol2;
  if (v > 0) return vol1;
  return vol0;
}

void SettingsController::OnMusicVolumeChange() {
  if (!musicVol) return;
  const float v = musicVol->value();
  engine().log().info(fmt::format("currentVal: {}", v));
  if (volumeImg) volumeImg->sprite = iconFor(v);
  musicVolume = v;
  engine().prefs().SetFloat(musicKey, v);
  SetVolumes();
}

void SettingsController::SetVolumes() {
  engine().prefs().Save();
  AudioManager::AdjustVolumes();
}

}  // namespace game
