#pragma once
#include <cmath>

namespace platform::audio {

// Leaves ordinary levels untouched and bends louder sums smoothly towards full scale, so
// overlapping sounds get rounder instead of wrapping or cracking. Continuous with slope 1 at the knee.
inline float softLimit(float x) {
  constexpr float kKnee = 0.75f;
  const float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
  return std::copysign(bent, x);
}

}  // namespace platform::audio
