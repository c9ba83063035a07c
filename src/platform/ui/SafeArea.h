#pragma once
#include "platform/Component.h"
#include "platform/ui/UIRect.h"

namespace platform {

// Keeps a UI object clear of a phone's notch and rounded corners: the object is laid out in the part
// of its parent's rectangle that the screen's safe-area insets leave free (see Screen), then by its
// own RectTransform as usual. Where the screen has no insets (a desktop window) it changes nothing.
// Backdrops that should reach the screen's edges simply do without one.
class SafeArea : public Component {
 public:
  static void declare(ComponentDecl<SafeArea>& d);

  // `parent` less the insets, in the canvas units of the tree this object belongs to.
  UIRect safePart(const UIRect& parent) const;
};

}  // namespace platform
