#pragma once
#include "platform/Component.h"

namespace platform {

// Lines up the active children of a UI object in a row, each at its own size, `spacing` apart, from the
// left edge or (with `fromRight`) from the right edge, or (with `centred`) as a whole in the middle,
// centred vertically: a row of life icons that is rebuilt by adding and removing children, or a row of
// buttons that stays in the middle when one of them is hidden.
class HorizontalLayout : public Component {
 public:
  float spacing = 8;
  float padding = 0;
  bool fromRight = false;
  bool centred = false;

  static void declare(ComponentDecl<HorizontalLayout>& d);
  void arrange();

 protected:
  // Arranged as it is shown too, so the row is in place for the first click on it.
  void onEnable() override { arrange(); }
  void lateUpdate() override { arrange(); }
};

}  // namespace platform
