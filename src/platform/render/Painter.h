#pragma once
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/animation/Pose.h"

namespace platform {

struct TextStyle {
  enum class Align { Left, Center, Right };
  float size = 24;  // pixels: the height of a line
  Color color{1, 1, 1, 1};
  Align align = Align::Left;
  bool bold = false;
  // The game's display face, for titles, buttons and counters; bold does not apply to it. Text with a
  // character the display face lacks is drawn in the plain bold face instead.
  bool display = false;
};

// What the user interface draws on, in window pixels (origin top left, y down). The SDL back end
// implements it; tests can record what is drawn.
class Painter {
 public:
  virtual ~Painter() = default;
  // A list of coloured triangles, three vertices each, positions in window pixels.
  virtual void triangles(const std::vector<animation::Vertex>& vertices) = 0;
  // One line of text. `anchor` is the top of the line at its left edge, centre or right edge, by the
  // style's alignment.
  virtual void text(std::string_view utf8, Vec2 anchor, const TextStyle& style) = 0;
  // Width and height in pixels the text would take.
  virtual Vec2 measureText(std::string_view utf8, const TextStyle& style) = 0;
};

}  // namespace platform
