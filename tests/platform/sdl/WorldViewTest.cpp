// Where the world appears in the window: the letterboxed 16:9 view and the world-to-pixel mapping.
#include <gtest/gtest.h>

#include "platform/sdl/MotionSmoother.h"
#include "platform/sdl/WorldView.h"
#include "support/TestWorld.h"

namespace platform::sdl {
namespace {

TEST(WorldView, LetterboxFitsTheLargest16By9ViewAndCentresIt) {
  struct Case {
    int w, h;
    PixelRect expected;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},     // exactly 16:9
      {1920, 1080, {0, 0, 1920, 1080}},   // exactly 16:9, larger
      {800, 800, {0, 175, 800, 450}},     // square: bars above and below
      {2560, 1080, {320, 0, 1920, 1080}}, // ultra-wide: bars left and right
      {1024, 768, {0, 96, 1024, 576}},    // 4:3
  };
  for (const auto& c : cases) EXPECT_EQ(letterboxRect(c.w, c.h), c.expected) << c.w << "x" << c.h;
  EXPECT_TRUE(letterboxRect(0, 0).empty());  // a minimised window draws nothing
}

TEST(WorldView, WorldYRunsUpAndTheCentreSitsInTheMiddleOfTheViewport) {
  WorldView view;
  view.centre = {10, 2};
  view.height = 10;
  view.viewport = letterboxRect(800, 800);  // 45 pixels a unit below 175 pixels of bar
  auto expectPixel = [&](Vec2 world, Vec2 pixel) {
    const Vec2 p = view.toPixels(world);
    EXPECT_NEAR(p.x, pixel.x, 1e-3f) << world.x << ", " << world.y;
    EXPECT_NEAR(p.y, pixel.y, 1e-3f) << world.x << ", " << world.y;
  };
  expectPixel({10, 2}, {400, 400});
  expectPixel({11, 3}, {445, 355});
  expectPixel({10 - view.width() / 2, 7}, {0, 175});  // the view's top left corner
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
