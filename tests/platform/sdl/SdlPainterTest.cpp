// The user interface's canvas: triangles and text, lines rendered once, and missing fonts.
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPainter.h"

namespace platform::sdl {
namespace {

using testing_support::SoftwareCanvas;

// Pixels of the canvas whose red is strong and whose green and blue are weak.
int redPixels(const SoftwareCanvas& canvas) {
  int n = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint32_t p = canvas.pixel(x, y);
      if ((p >> 16) > 0xc0 && ((p >> 8) & 0xff) < 0x40 && (p & 0xff) < 0x40) ++n;
    }
  return n;
}

TEST(SdlPainter, DrawsTrianglesAndTextInWindowPixels) {
  SoftwareCanvas canvas(240, 80);
  Log log;
  SdlPainter painter(canvas.renderer(), log);
  const Color green{0, 1, 0, 1};
  painter.triangles({{{0, 0}, green}, {{20, 0}, green}, {{0, 20}, green}});
  EXPECT_EQ(canvas.pixel(3, 3), 0x00ff00u);

  const TextStyle style{32, {1, 0, 0, 1}, TextStyle::Align::Right, true};
  const Vec2 size = painter.measureText("Jump!", style);
  EXPECT_GT(size.x, 40);
  EXPECT_NEAR(size.y, 32, 3) << "the style's size is the height of a line";
  for (int frame = 0; frame < 3; ++frame) {
    painter.text("Jump!", {230, 20}, style);
    painter.endFrame();
  }
  EXPECT_EQ(painter.cachedLines(), 1u) << "a line is rendered once and drawn again";
  EXPECT_GT(redPixels(canvas), 50);
  EXPECT_EQ(canvas.pixel(230 - static_cast<int>(size.x) - 3, 36), 0x000000u) << "right-aligned: nothing left of it";
  EXPECT_TRUE(log.lines().empty());
}

TEST(SdlPainter, AMissingFontIsReportedOnceAndItsTextIsNotDrawn) {
  SoftwareCanvas canvas(240, 80);
  Log log;
  SdlPainter painter(canvas.renderer(), log, FontFiles{"/nonexistent/leapway/regular.ttf", "/nonexistent/leapway/bold.ttf"});
  for (bool bold : {false, true, false, true}) {
    const TextStyle style{24, {1, 0, 0, 1}, TextStyle::Align::Left, bold};
    painter.text("Level complete", {10, 10}, style);
    EXPECT_EQ(painter.measureText("Level complete", style), (Vec2{0, 0}));
  }
  ASSERT_EQ(log.lines().size(), 2u) << "one line for each missing file";
  EXPECT_NE(log.lines()[0].text.find("regular.ttf"), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[1].text.find("bold.ttf"), std::string::npos) << log.lines()[1].text;
  EXPECT_EQ(redPixels(canvas), 0);
}

}  // namespace
}  // namespace platform::sdl
