#pragma once
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/SkeletonAnimation.h"
#include "progress/GhostTrack.h"

namespace game {

// The ghost of a practice level: its best run kept (PracticeRecorder), drawn as a faint runner step for
// step from the start of each attempt, exactly where the runner of that run was drawn. It is a drawing
// only: no collider, no trigger, nothing the level's rules read. Shown only when the ghost is switched
// on in the settings and the ghost was run on this very version of the level.
class GhostRunner : public platform::Component {
 public:
  platform::Handle<platform::SkeletonAnimation> ghost;

  static void declare(platform::ComponentDecl<GhostRunner>& d);

  // Where the ghost is drawn now (for traces); nothing while it is not shown.
  std::optional<platform::Vec3> shownAt() const;
  bool hasTrack() const { return ready_; }

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  bool loadTrack();
  void show(const GhostTrack::Step& step);
  void hide();

  GhostTrack track_;
  bool ready_ = false;
  std::size_t next_ = 0;  // the step shown at the next physics step
};

}  // namespace game
