#pragma once
#include <cstdint>
#include <optional>

#include "platform/Engine.h"
#include "platform/physics/Layers.h"

namespace game {

// The height of a level's lowest ground: the lowest place a ground check can put a character on
// (the object of a ground collider on the layers asked for). A dead enemy sinking into a pit or a
// pond stops once it is well below it, where nothing of the level is any more. Worked out once
// for each thing the ground layers hold: again only after a collider on them came, went or moved.
class LowestGround : public platform::EngineSystem {
 public:
  explicit LowestGround(platform::Engine& engine) : engine_(engine) {}
  static LowestGround& of(platform::Engine& engine);

  // None where the layers hold no ground at all.
  std::optional<float> height(platform::physics::LayerMask ground);

 private:
  platform::Engine& engine_;
  bool known_ = false;
  std::uint32_t mask_ = 0;
  std::uint64_t changes_ = 0;  // of the mask's layers when it was worked out
  std::optional<float> height_;
};

}  // namespace game
