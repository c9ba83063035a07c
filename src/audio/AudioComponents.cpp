#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void registerAudioComponents(platform::ComponentRegistry& registry) { registry.add<AudioManager>("AudioManager"); }

}  // namespace game
