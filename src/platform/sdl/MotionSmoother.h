#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace platform::sdl {

// Draws motion smoothly whatever the display's rate: physics moves things in steps of 1/60 s, so
// drawing them where the last step left them would stutter at 75, 120 or 144 frames a second.
// Instead the world is drawn one step behind, between the last two physics states, by how far game
// time has gone into the current step. Only what is drawn is followed, and the objects themselves
// are never moved: this is a matter of where to draw, nothing else.
class MotionSmoother : public EngineSystem {
 public:
  // A jump longer than this in one step is a teleport (a retry, a respawn): drawn where it landed.
  static constexpr float kTeleportDistance = 3;

  explicit MotionSmoother(Engine& engine);
  ~MotionSmoother() override;
  MotionSmoother(const MotionSmoother&) = delete;
  MotionSmoother& operator=(const MotionSmoother&) = delete;

  // Where to draw `object` now. From the first call on, its position is recorded at every physics
  // step; until two steps have been seen it is drawn where it is.
  Vec3 place(const GameObject& object);
  // How far render time has gone from the older of the two states to the newer one, 0 to 1.
  float alpha() const;

  void physicsStepEnd() override;
  void objectDestroyed(GameObject& object) override;
  // Stops following what is now further than `reach` from `centre` along either axis and was not drawn
  // since the last call (a large shape can show while its object is far off).
  void forgetOutside(Vec2 centre, Vec2 reach);

 private:
  struct Track {
    Vec3 previous;
    Vec3 current;
    bool hasPrevious = false;
    std::uint64_t placedInDraw = 0;
  };

  using Tracks = std::unordered_map<const GameObject*, Track>;
  Tracks::iterator follow(const GameObject& object, Vec3 now);
  void forget(Tracks::iterator it);

  Engine& engine_;
  Tracks tracks_;
  // Tracks let go of, kept for their memory: what comes into view as the runner moves on takes one
  // instead of allocating.
  std::vector<Tracks::node_type> spare_;
  std::uint64_t draw_ = 1;  // counts the calls of forgetOutside, one a drawn frame
};

}  // namespace platform::sdl
