#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/Pose.h"
#include "platform/content/Assets.h"

namespace platform {

// A skeleton drawn at its object and animated on game time. Animations are set or queued on tracks;
// the entry returned has a time scale and a completion event.
class SkeletonAnimation : public Component {
 public:
  SkeletonRef skeleton;
  std::string animationName;  // played from the start, when set
  bool loop = true;
  float timeScale = 1;
  int sortingOrder = 0;
  Color tint{1, 1, 1, 1};
  // For drawing only, never read by the game: a shift of where the skeleton is drawn and how far its
  // colours are mixed towards white (0 not at all, 1 all white). A hit's knock-back and flash.
  Vec3 drawOffset;
  float flash = 0;

  static void declare(ComponentDecl<SkeletonAnimation>& d);

  // Both log an unknown animation name and return null.
  animation::TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  animation::TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
  animation::TrackEntry* current(int track = 0) const;
  std::string currentName(int track = 0) const;
  animation::AnimationState* state() { return state_.get(); }
  // The pose placed at the object's world transform, worked out again at each call into memory the
  // component keeps (valid until the next call).
  const animation::Pose& pose() const;

 protected:
  void awake() override;
  void update() override;

 private:
  bool ensureState();
  std::unique_ptr<animation::AnimationState> state_;
  mutable animation::Pose pose_;
};

}  // namespace platform
