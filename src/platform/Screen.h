#pragma once
#include "platform/Engine.h"
#include "platform/Math.h"

namespace platform {

// The parts of the screen that a phone's notch or rounded corners may hide, in the screen's pixels.
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const ScreenInsets&) const = default;
};

// The shape of the world's view as a reduced width:height ratio (16:9 for 1280 x 720), kept as whole
// numbers so that a view width worked out from it is the same to the last bit on every screen of one
// shape.
struct ViewShape {
  int width = 16, height = 9;
  constexpr bool operator==(const ViewShape&) const = default;
  float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};

// The shape of the view on a screen of `pixels`: the screen's own, reduced, within 4:3 and 21:9.
ViewShape viewShapeFor(Vec2 pixels);

// A rectangle of whole screen pixels: its top left corner and its size.
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const ScreenRect&) const = default;
  bool empty() const { return w <= 0 || h <= 0; }
};

// Where the world is drawn on a screen of that many pixels: the whole screen from 4:3 to 21:9, and
// the largest 4:3 or 21:9 rectangle centred in it beyond those, with bars on the long sides.
ScreenRect worldViewport(int width, int height);

// The screen the game is shown on, as the back end last told it: its size in pixels and its safe-area
// insets. The world's view shows a fixed height of world and as much width as the screen has, from
// 4:3 to 21:9; screens narrower or wider than that get bars. Headless runs keep a 1280 x 720 screen.
//
// There is one per engine, made on first use: Screen::of(engine).
class Screen : public EngineSystem {
 public:
  static constexpr ViewShape kNarrowestView{4, 3};
  static constexpr ViewShape kWidestView{21, 9};
  static constexpr Vec2 kDefaultSize{1280, 720};

  static Screen& of(Engine& engine);

  void setSize(Vec2 pixels) { size_ = pixels; }
  Vec2 size() const { return size_; }
  void setSafeInsets(ScreenInsets insets) { insets_ = insets; }
  const ScreenInsets& safeInsets() const { return insets_; }
  bool portrait() const { return size_.y > size_.x; }
  // The world view's shape on this screen.
  ViewShape viewShape() const { return viewShapeFor(size_); }

 private:
  Vec2 size_ = kDefaultSize;
  ScreenInsets insets_;
};

}  // namespace platform
