#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Slides a UI object into its place each time it is shown: it waits `delay` seconds of game time just
// off its place by `offset` (canvas units; far enough and it is off the screen), then slides in over
// `duration` with a little overshoot. The retry card comes in this way once the death has been seen.
class UISlideIn : public Component {
 public:
  Vec3 offset{0, 0, 0};
  float delay = 0;
  float duration = 0.4f;

  static void declare(ComponentDecl<UISlideIn>& d);

  bool arrived() const { return elapsed_ >= delay + duration; }

 protected:
  void onEnable() override;
  void lateUpdate() override;

 private:
  void place(float along);

  Vec3 home_;
  bool homeKnown_ = false;
  float elapsed_ = 0;
};

}  // namespace platform
