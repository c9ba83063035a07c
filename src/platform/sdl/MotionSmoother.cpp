#include "platform/sdl/MotionSmoother.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform::sdl {

namespace {
float planarDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

MotionSmoother::MotionSmoother(Engine& engine) : engine_(engine) { engine_.addSystem(*this); }

MotionSmoother::~MotionSmoother() { engine_.removeSystem(*this); }

float MotionSmoother::alpha() const {
  const Clock& clock = engine_.clock();
  const double step = clock.fixedDeltaTime();
  if (step <= 0) return 1;
  // Render time is one step behind game time: the older state sits at physicsTime - step.
  return static_cast<float>(std::clamp((clock.time() - clock.physicsTime()) / step, 0.0, 1.0));
}

Vec3 MotionSmoother::place(const GameObject& object) {
  const Vec3 now = object.position();
  auto [it, added] = tracks_.try_emplace(&object, Track{now, now, false});
  Track& track = it->second;
  track.placedInDraw = draw_;
  if (added || !track.hasPrevious) return now;
  // A teleport shows at once, also one made by frame code since the last step.
  if (planarDistance(track.previous, track.current) > kTeleportDistance ||
      planarDistance(now, track.current) > kTeleportDistance)
    return now;
  return track.previous + (track.current - track.previous) * alpha();
}

void MotionSmoother::physicsStepEnd() {
  for (auto& [object, track] : tracks_) {
    track.previous = track.current;
    track.current = object->position();
    track.hasPrevious = true;
  }
}

void MotionSmoother::objectDestroyed(GameObject& object) { tracks_.erase(&object); }

void MotionSmoother::forgetOutside(Vec2 centre, Vec2 reach) {
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    const Vec3 p = it->first->position();
    const bool far = std::abs(p.x - centre.x) > reach.x || std::abs(p.y - centre.y) > reach.y;
    if (far && it->second.placedInDraw != draw_)
      it = tracks_.erase(it);
    else
      ++it;
  }
  ++draw_;
}

}  // namespace platform::sdl
