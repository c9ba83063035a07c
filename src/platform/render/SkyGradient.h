#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A level's sky: a vertical blend from `top` to `bottom` filling the whole view behind everything
// else. It stays put on screen however the camera moves, so one per scene is enough.
class SkyGradient : public Component {
 public:
  Color top{0.36f, 0.62f, 0.93f, 1};
  Color bottom{0.78f, 0.90f, 0.98f, 1};

  static void declare(ComponentDecl<SkyGradient>& d);
};

}  // namespace platform
