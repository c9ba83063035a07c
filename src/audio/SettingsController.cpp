/*
 * Carries a volume from slider to store to sound sources, and back to the slider when the window
 * opens. A change handler updates the icon, the static volume and the preference, then SetVolumes
 * saves the store and has AudioManager rescale its sources. The audio code reads the static
 * volumes, not the sliders, so a stored setting applies even when no settings window exists;
 * AudioManager loads them through SetCachedVolume when it is enabled.
 */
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
      "The settings window: a slider for the game's volume setting (stored on the device as \"MV\") and an icon "
      "showing it in four steps, and one for the sound effects alone. Bind the window's open and close controls to "
      "`ToggleOpen`, the volume slider's `onValueChanged` to `OnMusicVolumeChange` and the effects slider's to "
      "`OnEffectsVolumeChange`.");
  d.field("settingsWindow", &SettingsController::settingsWindow).required().doc("The window, shown and hidden by ToggleOpen.");
  d.field("musicVol", &SettingsController::musicVol).required().doc("The volume slider, 0 to 1.");
  d.field("volumeImg", &SettingsController::volumeImg).doc("The volume icon.");
  d.field("vol0", &SettingsController::vol0).doc("Icon for silence.");
  d.field("vol1", &SettingsController::vol1).doc("Icon for a low volume (above 0).");
  d.field("vol2", &SettingsController::vol2).doc("Icon for a middle volume (above 0.3).");
  d.field("vol3", &SettingsController::vol3).doc("Icon for a high volume (above 0.77).");
  d.field("effectsVol", &SettingsController::effectsVol)
      .doc("The effects slider, 0 to 1 (stored as \"FXV\"): it scales the sound effects on top of the volume setting.");
  d.field("effectsImg", &SettingsController::effectsImg).doc("The effects icon, in the same four steps as `volumeImg`.");
  d.field("openAtStart", &SettingsController::openAtStart)
      .doc("Open the window (showing the stored setting) at the first frame; false keeps it hidden until ToggleOpen(true).");
  d.action("ToggleOpen", &SettingsController::ToggleOpen);
  d.action("OnMusicVolumeChange", &SettingsController::OnMusicVolumeChange);
  d.action("OnEffectsVolumeChange", &SettingsController::OnEffectsVolumeChange);
}

namespace {

// A stored volume, if there is one. A hand-edited or foreign file may hold any number; the mixer takes
// only 0 to 1.
void loadVolume(const platform::PreferenceKey& key, float& volume) {
  auto& engine = platform::Engine::current();
  auto& store = engine.prefs();
  // With nothing stored the volume keeps its current value, at first 0.5 for the main setting and
  // 1 for the effects.
  if (!store.HasKey(key)) return;
  const float stored = store.GetFloat(key, volume);
  // NaN needs its own test because every comparison in clamp is false for it, so clamp would hand
  // it back. A stored 1.7 becomes 1 and -0.2 becomes 0, while NaN leaves the current volume.
  const float usable = std::isnan(stored) ? volume : std::clamp(stored, 0.0f, 1.0f);
  // NaN is unequal to everything, so it is logged here too. The stored value itself is not
  // rewritten.
  if (usable != stored)
    engine.log().info(fmt::format("Settings: the stored volume \"{}\" is {}, outside 0 to 1; using {}", key.name(), stored, usable));
  volume = usable;
}

}  // namespace

void SettingsController::SetCachedVolume() {
  loadVolume(musicKey, musicVolume);
  loadVolume(effectsKey, effectsVolume);
}

void SettingsController::start() {
  // The copy the level menu spawns opens at once; one placed in a menu waits for its button.
  ToggleOpen(openAtStart);
}

void SettingsController::ToggleOpen(bool isOpen) {
  if (settingsWindow) settingsWindow->setActive(isOpen);
  if (isOpen && musicVol) musicVol->setValue(musicVolume);  // a different value reports a change
  // The effects slider only shows its setting: opening the window stores nothing new for it.
  if (isOpen && effectsVol) effectsVol->setValueWithoutNotify(effectsVolume);
  // Set directly because the silent slider update above does not run the handler that normally
  // changes this icon.
  if (isOpen && effectsImg) effectsImg->sprite = iconFor(effectsVolume);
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
  // The static must hold the new value before SetVolumes, since AdjustVolumes reads it and not the
  // slider.
  musicVolume = v;
  engine().prefs().SetFloat(musicKey, v);
  SetVolumes();
}

void SettingsController::OnEffectsVolumeChange() {
  if (!effectsVol) return;
  const float v = effectsVol->value();
  engine().log().info(fmt::format("effectsVal: {}", v));
  if (effectsImg) effectsImg->sprite = iconFor(v);
  // Changes only the effects' share: with a volume setting of 0.5 and 0.4 here, effects are scaled
  // by 0.2 and music still by 0.5.
  effectsVolume = v;
  engine().prefs().SetFloat(effectsKey, v);
  SetVolumes();
}

// Call it after the static volume and the preference are both updated: it saves what the store
// holds and rescales from the statics.
void SettingsController::SetVolumes() {
  engine().prefs().Save();
  AudioManager::AdjustVolumes();
}

}  // namespace game
