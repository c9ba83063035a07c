#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/render/SkeletonAnimation.h"

namespace game {

// A one-shot effect (a dust puff): plays one animation once, drifts right while it plays, and removes
// its object when the animation has finished.
class PlayerFX : public platform::Component {
 public:
  float speed = 3;
  std::string animName;

  static void declare(platform::ComponentDecl<PlayerFX>& d);

 protected:
  void onEnable() override;
  void fixedUpdate() override;

 private:
  platform::Handle<platform::SkeletonAnimation> anim;
};

}  // namespace game
