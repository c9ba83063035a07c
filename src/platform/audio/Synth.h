#pragma once
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace platform::audio {

// Renders a checked recipe to mono samples at kMixRate. The same recipe always gives the same samples.
std::vector<float> renderRecipe(const SoundRecipe& recipe);

}  // namespace platform::audio
