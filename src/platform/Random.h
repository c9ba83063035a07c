#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The game's one shared random generator. The platform seeds it from the system at start-up;
// `--seed` and tests seed it so that a run can be repeated exactly. The draws are our own
// arithmetic on the raw generator, so they give the same numbers with every standard library.
class Random {
 public:
  Random();
  explicit Random(std::uint64_t seed) { setSeed(seed); }

  void setSeed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
  }
  std::uint64_t seed() const { return seed_; }

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int rangeInt(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  float rangeFloat(float min, float max);
  // Uniform float in [0, 1].
  float value();
  // A seed for a run that starts now (a practice of a level), drawn from the generator.
  std::uint64_t drawSeed() { return engine_(); }

 private:
  std::uint64_t seed_ = 0;
  std::mt19937_64 engine_;
};

}  // namespace platform
