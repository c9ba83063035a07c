/*
 * Turns rectangles, outlines, square dots, lines and crosses into one list of coloured vertices,
 * three to a triangle. Shapes are appended in the order of the calls and stay until clear()
 * empties the list.
 */
#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/animation/Pose.h"
#include "platform/ui/UICustomDrawing.h"

namespace editor {

// Flat shapes in window pixels for the editor's overlays, gathered as triangles for a Painter.
class OverlayShapes {
 public:
  void clear() { vertices_.clear(); }
  const std::vector<platform::animation::Vertex>& vertices() const { return vertices_; }

  void rect(const platform::WindowRect& r, platform::Color color) {
    const platform::Vec2 a{r.left, r.top}, b{r.right, r.top}, c{r.right, r.bottom}, d{r.left, r.bottom};
    // Two triangles that share the diagonal from a to c.
    for (const platform::Vec2 p : {a, b, c, a, c, d}) vertices_.push_back({p, color});
  }
  // An outline `width` pixels wide inside the rectangle.
  void frame(const platform::WindowRect& r, float width, platform::Color color) {
    // The top and bottom bars take the full width and the sides fit between them, so no corner is
    // covered twice, which would show with a translucent colour.
    rect({r.left, r.top, r.right, r.top + width}, color);
    rect({r.left, r.bottom - width, r.right, r.bottom}, color);
    rect({r.left, r.top + width, r.left + width, r.bottom - width}, color);
    rect({r.right - width, r.top + width, r.right, r.bottom - width}, color);
  }
  void dot(platform::Vec2 at, float size, platform::Color color) {
    rect({at.x - size / 2, at.y - size / 2, at.x + size / 2, at.y + size / 2}, color);
  }
  // A straight line `width` pixels wide.
  void line(platform::Vec2 from, platform::Vec2 to, float width, platform::Color color) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    // A line without length has no direction, and the division below would be by zero.
    if (length <= 0) return;
    // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 2 it is (0,
    // 1), so the corners lie at y 1 and -1.
    const platform::Vec2 n{-dy / length * width / 2, dx / length * width / 2};
    const platform::Vec2 a{from.x + n.x, from.y + n.y}, b{to.x + n.x, to.y + n.y}, c{to.x - n.x, to.y - n.y}, d{from.x - n.x, from.y - n.y};
    for (const platform::Vec2 p : {a, b, c, a, c, d}) vertices_.push_back({p, color});
  }
  // `size` reaches out from the centre both ways: a cross of size 5 spans 10 pixels, where a dot
  // of size 5 spans 5.
  void cross(platform::Vec2 at, float size, float width, platform::Color color) {
    line({at.x - size, at.y - size}, {at.x + size, at.y + size}, width, color);
    line({at.x - size, at.y + size}, {at.x + size, at.y - size}, width, color);
  }

 private:
  std::vector<platform::animation::Vertex> vertices_;
};

}  // namespace editor
