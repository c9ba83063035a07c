// Fuzz target: a sound recipe (content/sounds/NAME.json), read and, when it is short, synthesised.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synth.h"
#include "platform/content/ContentError.h"

namespace {
constexpr double kLongestRendered = 2.0;  // seconds: longer clips cost time, not new paths
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto recipe = platform::audio::parseSoundRecipe(fuzz::text(data, size), "fuzz.json");
    if (platform::audio::clipLength(recipe) <= kLongestRendered) (void)platform::audio::renderRecipe(recipe);
  } catch (const platform::ContentFailure& failure) {
    (void)failure.what();
  }
  return 0;
}
