#pragma once
#include "platform/Component.h"

namespace platform {

// Lines up the active children of a UI object in a row, each at its own size, `spacing` apart, from the
// left edge or (with `fromRight`) from the right edge, centred vertically: a row of life icons that is
// rebuilt by adding and removing children.
class HorizontalLayout : public Component {
 public:
  float spacing = 8;
  float padding = 0;
  bool fromRight = false;

  static void declare(ComponentDecl<HorizontalLayout>& d);
  void arrange();

 protected:
  void lateUpdate() override { arrange(); }
};

}  // namespace platform
