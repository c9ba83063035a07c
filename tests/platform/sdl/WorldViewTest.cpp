// Where the world appears in the window: a view as wide as the window from 4:3 to 21:9, and the
// world-to-pixel mapping.
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/sdl/MotionSmoother.h"
#include "platform/sdl/WorldView.h"
#include "support/TestWorld.h"

namespace platform::sdl {
namespace {

TEST(WorldView, TheViewFillsWindowsFrom4By3To21By9AndGetsBarsBeyond) {
  struct Case {
    int w, h;
    PixelRect expected;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},     // 16:9
      {1024, 768, {0, 0, 1024, 768}},     // 4:3, the narrowest filled
      {1690, 780, {0, 0, 1690, 780}},     // a phone's 19.5:9
      {2520, 1080, {0, 0, 2520, 1080}},   // 21:9, the widest filled
      {800, 800, {0, 100, 800, 600}},     // square: a 4:3 view with bars above and below
      {390, 844, {0, 275, 390, 293}},     // portrait
      {3200, 1080, {340, 0, 2520, 1080}}, // wider than 21:9: bars left and right
  };
  for (const auto& c : cases) EXPECT_EQ(letterboxRect(c.w, c.h), c.expected) << c.w << "x" << c.h;
  EXPECT_TRUE(letterboxRect(0, 0).empty());  // a minimised window draws nothing
}

TEST(WorldView, TheViewShapeIsTheScreensReducedWithinTheLimits) {
  EXPECT_EQ(viewShapeFor({1280, 720}), (ViewShape{16, 9}));
  EXPECT_EQ(viewShapeFor({1920, 1080}), (ViewShape{16, 9}));
  EXPECT_EQ(viewShapeFor({1690, 780}), (ViewShape{13, 6}));
  EXPECT_EQ(viewShapeFor({1000, 1000}), Screen::kNarrowestView);
  EXPECT_EQ(viewShapeFor({5000, 1000}), Screen::kWidestView);
  EXPECT_EQ(viewShapeFor({0, 0}), (ViewShape{16, 9}));
}

TEST(WorldView, WorldYRunsUpAndTheCentreSitsInTheMiddleOfTheViewport) {
  WorldView view;
  view.centre = {10, 2};
  view.height = 10;
  view.viewport = letterboxRect(800, 800);  // 60 pixels a unit below 100 pixels of bar
  auto expectPixel = [&](Vec2 world, Vec2 pixel) {
    const Vec2 p = view.toPixels(world);
    EXPECT_NEAR(p.x, pixel.x, 1e-3f) << world.x << ", " << world.y;
    EXPECT_NEAR(p.y, pixel.y, 1e-3f) << world.x << ", " << world.y;
  };
  EXPECT_FLOAT_EQ(view.width(), 10 * 4 / 3.0f);
  expectPixel({10, 2}, {400, 400});
  expectPixel({11, 3}, {460, 340});
  expectPixel({10 - view.width() / 2, 7}, {0, 100});  // the view's top left corner
}

TEST(WorldView, WithoutAFollowCameraTheViewIs11UnitsHighAtTheOrigin) {
  testing_support::TestWorld world;
  MotionSmoother smoother(*world.engine);
  const WorldView view = cameraView(nullptr, smoother, letterboxRect(1280, 720));
  EXPECT_EQ(view.centre, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(view.height, 11);
}

}  // namespace
}  // namespace platform::sdl
