#pragma once
#include "platform/Math.h"

namespace platform {

class Painter;

// A rectangle in window pixels: left and top edges, right and bottom edges (y runs down).
struct WindowRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  float width() const { return right - left; }
  float height() const { return bottom - top; }
  bool contains(Vec2 p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// For a component of a user-interface object that draws its part of the interface itself, such as an
// editor's overlay on the world or a palette of pieces: called where its object comes in the drawing
// order (after the object's image, before its text), with the object's rectangle in window pixels and
// the canvas's pixels per canvas unit.
class UICustomDrawing {
 public:
  virtual ~UICustomDrawing() = default;
  virtual void drawInto(Painter& painter, const WindowRect& rect, float pixelsPerUnit) = 0;
};

}  // namespace platform
