/*
 * Makes the audio components available to scene files and lets each level start trigger the choice
 * of music.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "audio/SettingsController.h"
#include "game/Music.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void registerAudioComponents(platform::ComponentRegistry& registry) {
  registry.add<AudioManager>("AudioManager");
  registry.add<SettingsController>("SettingsController");
  // A null clip leaves the choice to the level.
  music.levelStarts = [] { AudioManager::SetMusic(nullptr); };
}

}  // namespace game
