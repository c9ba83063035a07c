#include "audio/SettingsController.h"

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace game {

void SettingsController::SetCachedVolume() {
  auto& store = platform::Engine::current().prefs();
  if (store.HasKey(musicKey)) musicVolume = store.GetFloat(musicKey, musicVolume);
}

}  // namespace game
