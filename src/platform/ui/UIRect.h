#pragma once
#include "platform/Math.h"

namespace platform {

// A rectangle of the user interface in canvas units: (x, y) is its bottom left corner, y runs up.
struct UIRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float right() const { return x + width; }
  constexpr float top() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  // Left and bottom edges belong to the rectangle, right and top ones to its neighbours, so a point
  // on a shared edge hits exactly one of two rectangles laid side by side.
  constexpr bool contains(Vec2 p) const { return !empty() && p.x >= x && p.x < right() && p.y >= y && p.y < top(); }
  constexpr bool operator==(const UIRect&) const = default;
};

}  // namespace platform
