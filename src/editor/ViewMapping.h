#pragma once
#include <algorithm>
#include <cmath>

#include "editor/Pieces.h"
#include "platform/Math.h"
#include "platform/Screen.h"

namespace editor {

// Where the editor's view of the level is: the world point at the middle of the view and how many
// world units it shows from top to bottom, drawn into the screen's world viewport (see
// platform::worldViewport).
struct ViewMapping {
  static constexpr double kLowest = 6;    // the closest view: a few units around the pointer
  static constexpr double kHighest = 80;  // the widest: a whole short level
  static constexpr double kStep = 1.25;   // one zoom step

  Point centre{12, 3};
  double height = 16;
  platform::ScreenRect viewport{0, 0, 1280, 720};

  double pixelsPerUnit() const { return viewport.h > 0 ? viewport.h / height : 1; }
  double width() const { return viewport.h > 0 ? height * viewport.w / viewport.h : height * 16 / 9; }

  Point toWorld(platform::Vec2 pixel) const {
    const double ppu = pixelsPerUnit();
    return {centre.x + (pixel.x - (viewport.x + viewport.w / 2.0)) / ppu, centre.y - (pixel.y - (viewport.y + viewport.h / 2.0)) / ppu};
  }
  platform::Vec2 toPixels(Point world) const {
    const double ppu = pixelsPerUnit();
    return {static_cast<float>(viewport.x + viewport.w / 2.0 + (world.x - centre.x) * ppu),
            static_cast<float>(viewport.y + viewport.h / 2.0 - (world.y - centre.y) * ppu)};
  }
  // Zooms by `steps` (positive closer) keeping the world point under `pixel` where it is on screen.
  void zoom(double steps, platform::Vec2 pixel) {
    const Point before = toWorld(pixel);
    height = std::clamp(height / std::pow(kStep, steps), kLowest, kHighest);
    const Point after = toWorld(pixel);
    centre = centre + (before - after);
  }
  // Keeps the middle of the view inside the level, a little beyond its edges.
  void keepInside(double left, double right, double bottom, double top) {
    centre.x = std::clamp(centre.x, left, right);
    centre.y = std::clamp(centre.y, bottom, top);
  }
};

}  // namespace editor
