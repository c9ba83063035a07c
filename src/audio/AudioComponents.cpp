/*
 * Ties each audio class to the name scene files use, so changing a string here breaks scenes
 * holding the old one.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "audio/SettingsController.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void registerAudioComponents(platform::ComponentRegistry& registry) {
  registry.add<AudioManager>("AudioManager");
  registry.add<SettingsController>("SettingsController");
}

}  // namespace game
