// The user interface's canvas: triangles and text, lines rendered once, pictures kept in textures,
// and missing fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "SoftwareCanvas.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {
namespace {

using testing_support::SoftwareCanvas;

// Pixels of the canvas whose red is strong and whose green and blue are weak.
int redPixels(const SoftwareCanvas& canvas) {
  int n = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      // pixel() returns 0xRRGGBB with nothing above the red byte, so the red shift needs no mask.
      // Pure 0xff0000 counts, while a glyph edge blended to half strength on black, 0x800000, does
      // not.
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
  // The triangle's slanted side runs where x + y = 20, so the probe at (3, 3), with a sum of 6,
  // lies well inside and away from any edge rounding.
  painter.triangles({{{0, 0}, green}, {{20, 0}, green}, {{0, 20}, green}});
  EXPECT_EQ(canvas.pixel(3, 3), 0x00ff00u);

  const TextStyle style{32, {1, 0, 0, 1}, TextStyle::Align::Right, true};
  const Vec2 size = painter.measureText("Jump!", style);
  EXPECT_GT(size.x, 40);
  EXPECT_NEAR(size.y, 32, 3) << "the style's size is the height of a line";
  // Three whole frames, each closed by endFrame(), give the painter the chance to render the line
  // again; the count of 1 below shows that it did not.
  for (int frame = 0; frame < 3; ++frame) {
    painter.text("Jump!", {230, 20}, style);
    painter.endFrame();
  }
  EXPECT_EQ(painter.cachedLines(), 1u) << "a line is rendered once and drawn again";
  EXPECT_GT(redPixels(canvas), 50);
  // With right alignment 230 is the end of the text, so it starts near 230 - size.x. The probe
  // sits 3 pixels before that, at 20 + 16 = 36, half a line height below the y passed in.
  EXPECT_EQ(canvas.pixel(230 - static_cast<int>(size.x) - 3, 36), 0x000000u) << "right-aligned: nothing left of it";
  EXPECT_TRUE(log.lines().empty());
}

TEST(SdlPainter, AMissingFontIsReportedOnceAndItsTextIsNotDrawn) {
  SoftwareCanvas canvas(240, 80);
  Log log;
  SdlPainter painter(canvas.renderer(), log, FontFiles{"/nonexistent/leapway/regular.ttf", "/nonexistent/leapway/bold.ttf"});
  // Each weight comes up twice: the first round must report its file, the second must stay silent.
  // The order also fixes the log, with the regular file first and the bold one second.
  for (bool bold : {false, true, false, true}) {
    const TextStyle style{24, {1, 0, 0, 1}, TextStyle::Align::Left, bold};
    painter.text("Level complete", {10, 10}, style);
    // Measuring runs into the same missing font as drawing. It must answer zero and add no line of
    // its own to the two expected below.
    EXPECT_EQ(painter.measureText("Level complete", style), (Vec2{0, 0}));
  }
  // An ASSERT, because the next lines index entries 0 and 1 and must not run on a shorter log.
  ASSERT_EQ(log.lines().size(), 2u) << "one line for each missing file";
  EXPECT_NE(log.lines()[0].text.find("regular.ttf"), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[1].text.find("bold.ttf"), std::string::npos) << log.lines()[1].text;
  EXPECT_EQ(redPixels(canvas), 0);
}

// Where a picture is drawn: SDL's software renderer in memory, or an offscreen window's OpenGL.
class PictureTarget {
 public:
  // Virtual because the fixture owns its target through a pointer to this base class.
  virtual ~PictureTarget() = default;
  virtual SDL_Renderer* renderer() = 0;
  std::vector<std::uint32_t> pixels(int width, int height) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    const SDL_Rect corner{0, 0, width, height};  // a window is at least 320 x 180
    // The rectangle has to be given: a null one means the whole target, which for the window is
    // larger than the buffer. The pitch of width * 4 matches ARGB8888, four bytes a pixel, so row
    // y starts at out[y * width].
    SDL_RenderReadPixels(renderer(), &corner, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
    return out;
  }
};
class SoftwareTarget : public PictureTarget {
 public:
  SDL_Renderer* renderer() override { return canvas_.renderer(); }
 private:
  SoftwareCanvas canvas_{96, 64};
};
class OpenGlTarget : public PictureTarget {
 public:
  OpenGlTarget() {
    // SDL picks its video driver when the video system starts, so the hint must be set before the
    // window is made. That is why window_ is filled in here and not in an initialiser.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    window_ = std::make_unique<SdlWindow>(WindowSettings{"Pictures", 96, 64, false, RendererChoice::Accelerated}, log_);
  }
  SDL_Renderer* renderer() override { return window_->renderer(); }
 private:
  // Declared before window_, which is given this log. Members are destroyed in reverse order, so
  // the log outlives the window.
  Log log_;
  std::unique_ptr<SdlWindow> window_;
};

// The largest difference of a colour channel between two pictures of the same size.
int largestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int most = 0;
  // b is indexed by a's length, so it must be at least as long. The three shifts leave the alpha
  // byte out: 0xff0000 against 0xfe0002 differs by 1 in red and 2 in blue, which gives 2.
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int shift : {0, 8, 16})
      most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
  return most;
}

class SdlPainterPictures : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    try {
      // The two unique_ptr types do not convert to each other, so one branch is turned into the
      // base pointer explicitly to give the conditional a common type.
      target = GetParam() ? std::unique_ptr<PictureTarget>(std::make_unique<OpenGlTarget>())
                          : std::make_unique<SoftwareTarget>();
    } catch (const std::runtime_error& e) {
      // GTEST_SKIP returns from SetUp at once, so painter stays null. The tests look at that
      // before they touch it.
      GTEST_SKIP() << "no OpenGL here: " << e.what();
    }
    painter = std::make_unique<SdlPainter>(target->renderer(), log);
  }
  // One frame on a grey ground: the picture, from the painter's keeping when it has it.
  std::vector<std::uint32_t> frame(const PictureKey& key, bool* kept = nullptr) {
    SDL_SetRenderDrawColor(target->renderer(), 90, 90, 90, 255);
    SDL_RenderClear(target->renderer());
    // keptPicture() both asks and draws: true means the picture is already on the target. Only on
    // false are the triangles handed over, otherwise the see-through part would be blended twice.
    const bool fromTexture = painter->keptPicture(key, topLeft, size);
    if (!fromTexture) painter->picture(key, topLeft, size, art);
    if (kept) *kept = fromTexture;
    auto pixels = target->pixels(96, 64);
    // Closing the frame here makes one call of frame() one frame in the painter's count, on which
    // keeping and letting go of pictures depend.
    painter->endFrame();
    return pixels;
  }

  // The order of these three members matters at the end of a test: the painter goes first, then
  // the target whose renderer it uses, then the log.
  Log log;
  std::unique_ptr<PictureTarget> target;
  std::unique_ptr<SdlPainter> painter;
  // A red triangle under a half see-through blue one, placed off the pixel grid.
  const Vec2 topLeft{10.5f, 7.25f}, size{60, 40};
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
  // The corners are window pixels with topLeft already added: 10.5 + 60 = 70.5 and 7.25 + 40 =
  // 47.25. A change to topLeft or size needs the same change here.
  const std::vector<animation::Vertex> art{{{10.5f, 7.25f}, red},  {{70.5f, 7.25f}, red},  {{10.5f, 47.25f}, red},
                                           {{20.5f, 17.25f}, blue}, {{70.5f, 47.25f}, blue}, {{10.5f, 47.25f}, blue}};
};

TEST_P(SdlPainterPictures, APictureWantedAgainIsDrawnFromATextureWithTheSamePixels) {
  if (!painter) return;
  const PictureKey key{1, {1, 1, 1, 1}};
  // Starts true so that the first EXPECT_FALSE also proves that frame() wrote its answer.
  bool kept = true;
  const auto asTriangles = frame(key, &kept);
  EXPECT_FALSE(kept) << "a picture seen once is drawn as triangles";
  EXPECT_EQ(painter->pictures().keptTextures(), 0u);
  const auto madeNow = frame(key, &kept);
  EXPECT_FALSE(kept);
  EXPECT_EQ(painter->pictures().keptTextures(), 1u) << "seen again: kept";
  const auto fromTexture = frame(key, &kept);
  EXPECT_TRUE(kept);
  EXPECT_LE(largestDifference(asTriangles, madeNow), 1);
  EXPECT_LE(largestDifference(asTriangles, fromTexture), 1) << "see-through parts blend as the triangles did";
  // Row 20, column 12. The blue triangle's left side is at about x = 19.6 there, so this pixel is
  // red alone; the mask drops the alpha byte.
  EXPECT_EQ(asTriangles[20 * 96 + 12] & 0xffffff, 0xff0000u) << "the red corner";

  // Another look, or the same moved within a pixel, is another picture; moved by whole pixels, the same.
  EXPECT_FALSE(painter->keptPicture({1, {1, 1, 1, 0.5f}}, topLeft, size));
  EXPECT_FALSE(painter->keptPicture(key, {10.75f, 7.25f}, size));
  EXPECT_FALSE(painter->keptPicture(key, topLeft, {61, 40}));
  // Moved by 2 pixels each way, the fractions stay .5 and .25, so the kept texture still fits. The
  // 10.75 above changes the fraction and misses.
  EXPECT_TRUE(painter->keptPicture(key, {12.5f, 9.25f}, size));
  EXPECT_EQ(painter->pictures().made(), 1u);
  // Nothing is drawn in these 200 frames. The test does not pin down after how many of them the
  // texture goes.
  for (int i = 0; i < 200; ++i) painter->endFrame();
  EXPECT_EQ(painter->pictures().keptTextures(), 0u) << "let go when no longer drawn";
  EXPECT_TRUE(log.lines().empty());
}

TEST_P(SdlPainterPictures, ALookOfOneFrameOnlyIsLetGoOfAtTheNext) {
  if (!painter) return;
  // An animated icon: a new pose, so a new look, every frame; and a steady picture beside it.
  const PictureKey steady{1, {1, 1, 1, 1}};
  // Poses start at 2 because 1 belongs to the steady picture.
  for (std::uint64_t pose = 2; pose < 400; ++pose) {
    EXPECT_FALSE(painter->keptPicture({pose, {1, 1, 1, 1}}, topLeft, size));
    painter->picture({pose, {1, 1, 1, 1}}, topLeft, size, art);
    // This call also ends the frame, so the pose drawn just before belongs to the same frame as
    // the steady picture.
    frame(steady);
    // The limit leaves room for the steady look, this pose and one more. Looks that piled up would
    // break it within a few poses, and ASSERT stops there.
    ASSERT_LE(painter->pictures().looksKnown(), 3u) << "pose " << pose;
  }
  EXPECT_EQ(painter->pictures().keptTextures(), 1u) << "the steady one only";
  bool kept = false;
  frame(steady, &kept);
  EXPECT_TRUE(kept);
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlPainterPictures, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OpenGl" : "Software"; });

}  // namespace
}  // namespace platform::sdl
