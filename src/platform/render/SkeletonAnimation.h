#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Coaster.h"
#include "platform/Component.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/Pose.h"
#include "platform/content/Assets.h"

namespace platform {

// A skeleton drawn at its object and animated on game time. Animations are set or queued on tracks;
// the entry returned has a time scale and a completion event.
//
// A skeleton whose frame ticks would only move its animations on by the same step (an enemy's idle
// loop far ahead) leaves the ticks and works out where they are when it is asked: setting, queueing
// or reaching an entry brings it back to the ticks; its pose and names only catch it up.
class SkeletonAnimation : public Component, private Coaster {
 public:
  SkeletonRef skeleton;
  std::string animationName;  // played from the start, when set
  bool loop = true;
  float timeScale = 1;  // from the scene file: a coasting skeleton keeps the step it left with
  int sortingOrder = 0;
  Color tint{1, 1, 1, 1};
  // Only the parts of these names are drawn (every part when empty).
  std::vector<std::string> shownParts;
  // For drawing only, never read by the game: a shift of where the skeleton is drawn and how far its
  // colours are mixed towards white (0 not at all, 1 all white). A hit's knock-back and flash.
  Vec3 drawOffset;
  float flash = 0;

  static void declare(ComponentDecl<SkeletonAnimation>& d);

  // Both log an unknown animation name and return null.
  animation::TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  animation::TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
  // The entry may be changed, so it brings the skeleton back to the frame ticks.
  animation::TrackEntry* current(int track = 0);
  std::string currentName(int track = 0) const;
  // The entry playing on a track, for reading only (null when nothing plays): unlike current(), a
  // coasting skeleton stays out of the frame ticks.
  const animation::TrackEntry* peek(int track = 0) const;
  // Shows `animation` `seconds` into it on track 0, as a recorded pose is shown again: the entry is
  // set only when the animation changes, no events pass, and nothing is allocated once it was shown.
  // Unknown animations are logged as by SetAnimation.
  void showAt(const std::string& animation, bool loopIt, float seconds);
  animation::AnimationState* state();
  // The pose placed at the object's world transform, worked out again at each call into memory the
  // component keeps (valid until the next call).
  const animation::Pose& pose() const;

 protected:
  void awake() override;
  void update() override;
  void onDisable() override;  // also before it is destroyed
  void makeWhatItWillNeed() override;

 private:
  bool ensureState();
  void findShownParts();
  void startCoasting(float delta);
  void stopCoasting() override;
  void catchUp() const;  // moves the animations on by the rounds coasted

  std::unique_ptr<animation::AnimationState> state_;
  mutable animation::Pose pose_;
  std::vector<bool> hiddenParts_;  // by part index, from shownParts; empty: none hidden
  bool coasting_ = false;
  float coastDelta_ = 0;                    // the step of every round coasted
  mutable std::uint64_t coastedThrough_ = 0;  // the latest round the animations were moved on for
};

}  // namespace platform
