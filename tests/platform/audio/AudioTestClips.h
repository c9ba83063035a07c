#pragma once
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform::audio::testing {

inline std::shared_ptr<const AudioClip> makeClip(std::vector<float> samples, std::string name = "test") {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

inline int framesIn(double seconds) { return static_cast<int>(std::lround(seconds * kMixRate)); }

// Every sample the same: the output level shows at once whether the clip is heard and how loudly.
inline std::shared_ptr<const AudioClip> constantClip(double seconds, float level = 0.5f) {
  return makeClip(std::vector<float>(framesIn(seconds), level));
}

// Rises from 0 towards 1 over the clip: the output value tells the play position.
inline std::shared_ptr<const AudioClip> rampClip(double seconds) {
  std::vector<float> samples(framesIn(seconds));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / samples.size();
  return makeClip(std::move(samples));
}

inline std::shared_ptr<const AudioClip> sineClip(double hz, double seconds) {
  std::vector<float> samples(framesIn(seconds));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kMixRate));
  return makeClip(std::move(samples));
}

// Estimates the frequency of a mono signal from its upward zero crossings.
inline double frequencyOf(const std::vector<float>& mono) {
  int crossings = 0;
  for (std::size_t i = 1; i < mono.size(); ++i)
    if (mono[i - 1] < 0 && mono[i] >= 0) ++crossings;
  return crossings * static_cast<double>(kMixRate) / mono.size();
}

}  // namespace platform::audio::testing
