#include "platform/Random.h"

namespace platform {

Random::Random() { setSeed(std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32)); }

int Random::rangeInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every outcome equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
  // 24 random bits give every float step of [0, 1] with 1 included.
  return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::rangeFloat(float min, float max) { return min + (max - min) * value(); }

}  // namespace platform
