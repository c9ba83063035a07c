#pragma once
#include <array>
#include <cstdint>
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
  // The line drawn this many times its size about its anchor, from the line made at `size`: a
  // counter popping through its sizes makes no new lines.
  float zoom = 1;
};

// What a picture of the interface shows (an icon, a badge, a panel), so that a painter can keep it
// drawn from one frame to the next: two pictures with equal keys drawn at the same size in pixels
// look alike pixel for pixel.
struct PictureKey {
  std::uint64_t art = 0;         // a sprite's mesh (its build's number), or 0 for a shape
  std::array<float, 15> look{};  // all else that shows: the shape, colours, corner radius, outline
  // Spelt out: the browser build's library has no three-way comparison of arrays.
  bool operator==(const PictureKey& o) const { return art == o.art && look == o.look; }
  bool operator<(const PictureKey& o) const { return art != o.art ? art < o.art : look < o.look; }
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
  // Width and height in pixels the text would take at the style's size (its zoom left out).
  virtual Vec2 measureText(std::string_view utf8, const TextStyle& style) = 0;

  // A picture inside the rectangle at `topLeft` of `size` pixels that the painter kept from an
  // earlier frame: true when it drew it from there, false when the caller is to hand its triangles
  // to `picture`.
  // True where many thin rectangles cost less than a few large triangles (SDL's software renderer
  // pays for a triangle's whole bounding box); a graphics card prefers the few triangles.
  virtual bool rowsAreCheaper() const { return false; }
  virtual bool keptPicture(const PictureKey& key, Vec2 topLeft, Vec2 size) {
    (void)key, (void)topLeft, (void)size;
    return false;
  }
  // The picture's triangles, in window pixels inside that rectangle: drawn now, perhaps also kept.
  virtual void picture(const PictureKey& key, Vec2 topLeft, Vec2 size, const std::vector<animation::Vertex>& vertices) {
    (void)key, (void)topLeft, (void)size;
    triangles(vertices);
  }
};

}  // namespace platform
