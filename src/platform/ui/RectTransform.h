#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UIRect.h"

namespace platform {

class Canvas;

// Places a UI object in its parent's rectangle (or the canvas's). Anchors are fractions of the
// parent's rectangle, (0, 0) its bottom left. With coinciding anchors the object's size is
// `sizeDelta`; with spread anchors `sizeDelta` is added to the span between them (so [0, 0] fills
// it exactly). `anchoredPosition` places the object's pivot relative to the anchors' point at that
// pivot. Only x and y of these values are used.
class RectTransform : public Component {
 public:
  Vec3 anchorMin{0.5f, 0.5f, 0};
  Vec3 anchorMax{0.5f, 0.5f, 0};
  Vec3 pivot{0.5f, 0.5f, 0};
  Vec3 anchoredPosition{0, 0, 0};
  Vec3 sizeDelta{100, 100, 0};

  static void declare(ComponentDecl<RectTransform>& d);

  // The horizontal and vertical size values, sizeDelta.x and .y: the size itself with coinciding
  // anchors, what is added to the anchors' span otherwise. Tally bars grow by changing the width.
  float width() const { return sizeDelta.x; }
  void setWidth(float w) { sizeDelta.x = w; }
  float height() const { return sizeDelta.y; }
  void setHeight(float h) { sizeDelta.y = h; }

  // This object's rectangle inside a parent rectangle, in the parent's units.
  UIRect rectIn(const UIRect& parent) const;
  // The rectangle in canvas units for a window of `windowSize` pixels, through every parent up to the
  // canvas (parents without a RectTransform pass their own parent's rectangle on). Outside a canvas
  // the rectangle is placed in an empty one at the origin.
  UIRect canvasRect(Vec2 windowSize) const;
  // The same for the window size the engine's interface uses.
  UIRect canvasRect() const;
  // The canvas this object belongs to, or null.
  Canvas* canvas() const;
};

}  // namespace platform
