/*
 * Blends drawn positions between the last two physics states. place() starts a track for an object
 * it has not met, physicsStepEnd() shifts each track's states along, and alpha() says how far to
 * go from one to the other. A frame's place() calls belong before its forgetOutside(), which
 * compares each track's draw number with draw_ and then raises it. Map nodes move between tracks_
 * and spare_ and are not freed.
 */
#include "platform/sdl/MotionSmoother.h"

#include <iterator>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform::sdl {

namespace {
float planarDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

namespace {
// Tracks made at once: more than a view holds moving things, so none is allocated mid-level.
constexpr std::size_t kTracksMadeAtStart = 1024;
}  // namespace

MotionSmoother::MotionSmoother(Engine& engine) : engine_(engine) {
  engine_.addSystem(*this);
  tracks_.reserve(kTracksMadeAtStart);
  spare_.reserve(kTracksMadeAtStart);
  // Taking the node out empties the map again, so the same null key can be inserted at the next
  // turn.
  for (std::size_t i = 0; i < kTracksMadeAtStart; ++i) spare_.push_back(tracks_.extract(tracks_.try_emplace(nullptr).first));
}

MotionSmoother::~MotionSmoother() { engine_.removeSystem(*this); }

// With a step of 0.02 s, physicsTime 2.00 and time 2.005 this gives 0.25. Without a positive step
// it gives 1, the newer state, and avoids the division.
float MotionSmoother::alpha() const {
  const Clock& clock = engine_.clock();
  const double step = clock.fixedDeltaTime();
  if (step <= 0) return 1;
  // Render time is one step behind game time: the older state sits at physicsTime - step.
  return static_cast<float>(std::clamp((clock.time() - clock.physicsTime()) / step, 0.0, 1.0));
}

Vec3 MotionSmoother::place(const GameObject& object) {
  const Vec3 now = object.position();
  auto it = tracks_.find(&object);
  const bool added = it == tracks_.end();
  if (added) it = follow(object, now);
  Track& track = it->second;
  track.placedInDraw = draw_;
  if (added || !track.hasPrevious) return now;
  // A teleport shows at once, also one made by frame code since the last step.
  if (planarDistance(track.previous, track.current) > kTeleportDistance ||
      planarDistance(now, track.current) > kTeleportDistance)
    return now;
  // From 4 to 5 at alpha 0.25 this gives 4.25.
  return track.previous + (track.current - track.previous) * alpha();
}

void MotionSmoother::physicsStepEnd() {
  for (auto& [object, track] : tracks_) {
    track.previous = track.current;
    track.current = object->position();
    // The position noted by follow() has just become the older state, so one step end is enough to
    // blend.
    track.hasPrevious = true;
  }
}

MotionSmoother::Tracks::iterator MotionSmoother::follow(const GameObject& object, Vec3 now) {
  if (spare_.empty()) return tracks_.try_emplace(&object, Track{now, now, false}).first;
  Tracks::node_type node = std::move(spare_.back());
  spare_.pop_back();
  node.key() = &object;
  // A spare node still holds its former object's states, so the whole track is overwritten.
  node.mapped() = Track{now, now, false};
  return tracks_.insert(std::move(node)).position;
}

void MotionSmoother::forget(Tracks::iterator it) { spare_.push_back(tracks_.extract(it)); }

// physicsStepEnd() and forgetOutside() read positions through the keys, so a destroyed object must
// leave the map.
void MotionSmoother::objectDestroyed(GameObject& object) {
  if (const auto it = tracks_.find(&object); it != tracks_.end()) forget(it);
}

void MotionSmoother::forgetOutside(Vec2 centre, Vec2 reach) {
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    const Vec3 p = it->first->position();
    const bool far = std::abs(p.x - centre.x) > reach.x || std::abs(p.y - centre.y) > reach.y;
    // Taken before forget(), which removes the node from the map.
    const auto next = std::next(it);
    if (far && it->second.placedInDraw != draw_) forget(it);
    it = next;
  }
  ++draw_;
}

}  // namespace platform::sdl
