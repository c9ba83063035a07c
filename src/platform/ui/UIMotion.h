#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Drifts a UI object sideways at `speed` canvas units a second of game time; once it has left its
// parent's rectangle on one side it comes back in on the other, so a cloud crosses the screen for
// ever whatever the screen's width.
class UIDrift : public Component {
 public:
  float speed = 10;

  static void declare(ComponentDecl<UIDrift>& d);

 protected:
  void lateUpdate() override;
};

// Bobs a UI object up and down around its place: `height` canvas units either way, once every
// `period` seconds of game time, `phase` (0 to 1) of a period ahead of its neighbours.
class UIBob : public Component {
 public:
  float height = 8;
  float period = 1.2f;
  float phase = 0;

  static void declare(ComponentDecl<UIBob>& d);

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  Vec3 home_;
};

}  // namespace platform
