/*
 * Sets up and resets one playing animation, and turns its accumulated track time into a position
 * within that animation.
 */
#include "platform/animation/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/SkeletonData.h"

namespace platform::animation {

TrackEntry::TrackEntry(std::shared_ptr<const SkeletonData> skeleton, const AnimationData& animation, bool loop)
    : skeleton_(std::move(skeleton)), animation_(&animation), loop_(loop) {}

// The skeleton is kept as it was, so the new animation must belong to that same skeleton data,
// which is what keeps it alive.
void TrackEntry::renew(const AnimationData& animation, bool loop) {
  animation_ = &animation;
  loop_ = loop;
  timeScale_ = 1;
  trackTime_ = 0;
  delay_ = 0;
  started_ = false;
  interrupted_ = false;
  completeListeners_.clear();
  eventListeners_.clear();
}

const std::string& TrackEntry::animationName() const { return animation_->name; }

float TrackEntry::duration() const { return animation_->duration; }

// NaN and both infinities become 0, which freezes the entry.
void TrackEntry::setTimeScale(float scale) { timeScale_ = std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f; }

float TrackEntry::animationTime() const {
  const double duration = animation_->duration;
  // With a duration of 2, a track time of 5 gives 1 here, and 2 when not looping.
  if (loop_) return static_cast<float>(std::fmod(trackTime_, duration));
  return static_cast<float>(std::min(trackTime_, duration));
}

}  // namespace platform::animation
