#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Recycler.h"

namespace platform::animation {

struct AnimationData;
struct SkeletonData;

// One animation playing (or waiting to play) on a track of an AnimationState.
// The pointer handed out stays valid while the entry is playing or queued.
class TrackEntry {
 public:
  using CompleteListener = std::function<void()>;
  using EventListener = std::function<void(std::string_view eventName)>;

  TrackEntry(std::shared_ptr<const SkeletonData> skeleton, const AnimationData& animation, bool loop);

  const std::string& animationName() const;
  const AnimationData& animation() const { return *animation_; }
  float duration() const;

  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  // 1 plays at normal speed, 2 twice as fast; 0 freezes the entry on its current pose.
  // Negative values count as 0.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale);

  // Seconds of animation played since the entry started (time scale applied).
  float trackTime() const { return static_cast<float>(trackTime_); }
  // Puts the entry that far in at once, passing no events: a pose shown again as it was recorded.
  void setTrackTime(float seconds) {
    trackTime_ = seconds < 0 ? 0 : seconds;
    started_ = true;
  }
  // Where in the animation the entry is: wraps for a loop, holds at the end otherwise.
  float animationTime() const;
  // When a queued entry starts, in seconds of the entry before it.
  float delay() const { return static_cast<float>(delay_); }

  // Called each time the entry reaches the end of its duration (for a loop, at every loop),
  // once the state has advanced to the end of that update.
  void onComplete(CompleteListener listener) { completeListeners_.push_back(std::move(listener)); }
  // Called for each named event of the animation the entry passes.
  void onEvent(EventListener listener) { eventListeners_.push_back(std::move(listener)); }

 private:
  friend class AnimationState;
  // Made as new for another animation, keeping its memory (AnimationState uses entries again).
  void renew(const AnimationData& animation, bool loop);

  std::shared_ptr<const SkeletonData> skeleton_;  // keeps `animation_` alive
  const AnimationData* animation_;
  bool loop_;
  float timeScale_ = 1;
  double trackTime_ = 0;
  double delay_ = 0;
  bool started_ = false;      // has been advanced at least once
  bool interrupted_ = false;  // replaced or cleared: its pending events are dropped
  std::vector<CompleteListener, Recycling<CompleteListener>> completeListeners_;
  std::vector<EventListener, Recycling<EventListener>> eventListeners_;
};

}  // namespace platform::animation
