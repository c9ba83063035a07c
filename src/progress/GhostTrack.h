#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// A run's runner as it was drawn after each physics step of its last attempt (from the level's start,
// or from the retry it finished after): where it stood and which animation it showed how far in. A
// ghost shows it again step for step, so it is exact to the frame without simulating anything. Kept
// as the "ghost" of a recording of the run, with the fingerprint of the level it was run on and the
// coins and badge of that attempt.
struct GhostTrack {
  struct Animation {
    std::string name;
    bool loop = true;
  };
  struct Step {
    float x = 0, y = 0;
    float time = 0;               // seconds into the animation
    std::uint16_t animation = 0;  // in `animations`
  };
  // Ten minutes of steps: a level takes under one; a longer attempt is not kept.
  static constexpr std::size_t kMostSteps = 36000;
  static constexpr std::size_t kMostAnimations = 256;

  std::string level;     // levelFingerprint of the scene it was run on
  int coins = 0;         // of the attempt
  int badge = 0;         // its tally's badge, as the level map keeps it
  int firstStep = 0;     // physics steps since the level started, when the attempt began
  std::vector<Animation> animations;
  std::vector<Step> steps;

  // The index of `name` in `animations`, added when new (none past kMostAnimations: -1).
  int animationIndex(const std::string& name, bool loop);

  nlohmann::json toJson() const;
  // Reads what toJson wrote; any other value gives a text saying what is wrong, and `out` is left unusable.
  static std::string fromJson(const nlohmann::json& j, GhostTrack& out);
};

}  // namespace game
