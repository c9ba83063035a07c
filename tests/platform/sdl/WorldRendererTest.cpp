// Drawing a scene: sorting order before creation order, the sky, bars, transforms, particles, and
// shapes that cannot be drawn reported once.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "SoftwareCanvas.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WorldRenderer.h"
#include "support/TestWorld.h"

namespace platform::sdl {
namespace {

using testing_support::SoftwareCanvas;

std::string box(const std::string& name, float x, float y, const std::string& extra) {
  // Doubled braces are fmt's way to write single ones. The extra text follows a comma, so it must
  // hold at least one member: box("Fine", 3, 0, "\"color\": ...") puts the colour right after the
  // type.
  return fmt::format(R"({{"name": "{}", "position": [{}, {}], "components": [{{"type": "SpriteRenderer", {}}}]}})", name, x,
                     y, extra);
}

class WorldRendererTest : public ::testing::Test {
 protected:
  // Writes the objects as scene "S", makes the renderer, loads the scene and draws it once. Tests
  // must call this before at() or renderer, which is null until then.
  void draw(const std::vector<std::string>& objects, SoftwareCanvas& canvas) {
    std::string list;
    for (const auto& o : objects) list += (list.empty() ? "" : ",") + o;
    world.scene("S", R"({"format": 1, "objects": [)" + list + "]}");
    // Made before the scene, as a window's is: what only shows (particles) is worked out from the start.
    renderer = std::make_unique<WorldRenderer>(*world.engine, canvas.renderer());
    world.load("S");
    renderer->draw(canvas.width(), canvas.height());
  }
  // The pixel where a world point is drawn.
  std::uint32_t at(const SoftwareCanvas& canvas, float x, float y) const {
    // Uses the view of the renderer and cuts the position down to a whole pixel, so probes should
    // keep some distance from the edges of shapes.
    const Vec2 p = renderer->view().toPixels({x, y});
    return canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  testing_support::TestWorld world{registerPlatformComponents};
  std::unique_ptr<WorldRenderer> renderer;
};

TEST_F(WorldRendererTest, SortingOrderComesFirstThenCreationOrder) {
  SoftwareCanvas canvas(320, 180);
  // Front is listed first yet covers Back at (0, 0), as 5 beats 1. At (1.5, 0) the probe is past
  // Front's half width of 1 but within Back's 2, so it is white. Earlier and Later share order 1,
  // so the one created later shows.
  draw({box("Front", 0, 0, R"("size": [2, 2], "color": "#00ff00", "sortingOrder": 5)"),
        box("Back", 0, 0, R"("size": [4, 4], "color": "#ffffff", "sortingOrder": 1)"),
        box("Glass", 1.5f, 1.5f, R"("size": [0.5, 0.5], "color": "#ff000080", "sortingOrder": 7)"),
        box("Earlier", 3.5f, 0, R"("size": [1, 1], "color": "#ff00ff", "sortingOrder": 1)"),
        box("Later", 3.5f, 0, R"("size": [1, 1], "color": "#00ffff", "sortingOrder": 1)"),
        R"({"name": "Hidden", "active": false, "position": [-3.5, 0], "components": [
            {"type": "SpriteRenderer", "color": "#ff0000"}]})",
        R"({"name": "Sky", "components": [{"type": "SkyGradient", "top": "#ff0000", "bottom": "#0000ff"}]})"},
       canvas);
  EXPECT_EQ(at(canvas, 0, 0), 0x00ff00u);
  EXPECT_EQ(at(canvas, 1.5f, 0), 0xffffffu);
  EXPECT_EQ(at(canvas, 3.5f, 0), 0x00ffffu);
  const std::uint32_t glass = at(canvas, 1.5f, 1.5f);  // half see-through red over white
  // Alpha 0x80 is 128 of 255. Red is full in both layers and stays 255, while green keeps 255 *
  // 127 / 255 = 127 of the white below.
  EXPECT_NEAR(double(glass >> 16), 255, 3);
  EXPECT_NEAR(double((glass >> 8) & 0xff), 127, 3);
  // The sky runs from its top colour to its bottom colour behind everything; the inactive box is not drawn.
  EXPECT_GT(canvas.pixel(5, 0) >> 16, 0xf0u);
  EXPECT_GT(canvas.pixel(5, 179) & 0xff, 0xf0u);
  // The hidden box would stand here. Had it been drawn, red would be far above blue instead of
  // level with it.
  const std::uint32_t middle = at(canvas, -3.5f, 0);
  EXPECT_NEAR(double(middle >> 16), double(middle & 0xff), 4) << "halfway down, as red as blue";
}

TEST_F(WorldRendererTest, AWindowOfAnotherShapeGetsBarsOnItsLongSides) {
  SoftwareCanvas canvas(320, 320);
  // A square window gets a 4:3 view of 320 x 240, which leaves 40 rows of bar above and below.
  // Rows 5 and 314 lie in them. The box is far larger than the view, so it would show there if the
  // bars did not hold it back.
  draw({box("Wide", 0, 0, R"("size": [100, 100], "color": "#ffffff")")}, canvas);
  const std::uint32_t bar = (toSdlColor(kLetterboxColor).r << 16) | (toSdlColor(kLetterboxColor).g << 8) |
                            toSdlColor(kLetterboxColor).b;
  EXPECT_EQ(canvas.pixel(160, 5), bar);
  EXPECT_EQ(canvas.pixel(160, 314), bar);
  EXPECT_EQ(canvas.pixel(160, 160), 0xffffffu);
}

TEST_F(WorldRendererTest, ShapesTurnFlipAndScaleWithTheirObjects) {
  SoftwareCanvas canvas(320, 180);
  // The pivot at the left end makes the bar reach from its object's position 3 units to the right,
  // so turning and mirroring each move it to a different side.
  const std::string bar = R"("size": [3, 0.6], "pivot": [0, 0.5], "color": "#ffffff")";
  draw({R"({"name": "Turned", "position": [0, 0], "rotation": 90, "components": [{"type": "SpriteRenderer", )" + bar +
            "}]}",
        box("Flipped", 0, -2, bar + R"(, "flipX": true)"),
        R"({"name": "Stretched", "position": [1, 2], "scale": [2, 1], "components": [
            {"type": "SpriteRenderer", "shape": "circle", "size": [1, 1], "color": "#ff00ff"}]})",
        R"({"name": "Dust", "position": [-4, 3], "components": [{"type": "ParticleEmitter", "emitting": false,
            "burst": 1, "startSpeed": 0, "startSize": 1, "startColor": "#ffff00", "endColor": "#ffff00"}]})"},
       canvas);
  EXPECT_EQ(at(canvas, 0, 2.5f), 0xffffffu) << "turned a quarter counter-clockwise: it points up";
  EXPECT_NE(at(canvas, 2.5f, 0), 0xffffffu);
  EXPECT_EQ(at(canvas, -2.5f, -2), 0xffffffu) << "mirrored: it points left";
  // The circle's radius of 0.5 becomes 1 across and stays 0.5 upwards. From the centre (1, 2), the
  // point 0.8 to the right is inside and the one 0.7 above is outside.
  EXPECT_EQ(at(canvas, 1.8f, 2), 0xff00ffu) << "an ellipse twice as wide as high";
  EXPECT_NE(at(canvas, 1, 2.7f), 0xff00ffu);
  // A start speed of 0 keeps the single particle on its emitter, and equal start and end colours
  // make the result independent of its age.
  EXPECT_EQ(at(canvas, -4, 3), 0xffff00u);
}

TEST_F(WorldRendererTest, AShapeThatCannotBeDrawnIsReportedOnceAndTheRestIsDrawn) {
  SoftwareCanvas canvas(320, 180);
  // Line has only two points, and in Bow Tie the first and third sides cross at (0.5, 0.5).
  // Neither has an area that can be filled as a simple polygon.
  draw({box("Line", -1, 0, R"("shape": "polygon", "points": [[0, 0], [1, 1]])"),
        box("Bow Tie", 1, 0, R"("shape": "polygon", "points": [[0, 0], [1, 1], [1, 0], [0, 1]])"),
        box("Fine", 3, 0, R"("color": "#00ff00")")},
       canvas);
  // With the one inside draw() this makes three drawings, so an error repeated every frame would
  // give six lines instead of two.
  renderer->draw(canvas.width(), canvas.height());
  renderer->draw(canvas.width(), canvas.height());
  std::vector<std::string> errors;
  for (const auto& line : world.engine->log().lines())
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"Line\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"Bow Tie\""), std::string::npos) << errors[1];
  EXPECT_EQ(at(canvas, 3, 0), 0x00ff00u);
}

TEST_F(WorldRendererTest, AnUnknownShapeIsRefusedWhenTheSceneLoads) {
  SoftwareCanvas canvas(320, 180);
  try {
    draw({box("Odd", -3, 0, R"("shape": "polygn")")}, canvas);
    // FAIL records the failure and returns; it throws nothing, so it cannot end up in the catch
    // below.
    FAIL() << "a scene with an unknown shape loaded";
  } catch (const ContentFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("did you mean \"polygon\""), std::string::npos) << failure.what();
  }
}

}  // namespace
}  // namespace platform::sdl

namespace platform::sdl {
namespace {

// What is switched on and off after the renderer started is drawn or not, and what stands far from
// the view costs no triangles at all.
TEST_F(WorldRendererTest, OnlyWhatIsActiveAndNearTheViewIsDrawn) {
  SoftwareCanvas canvas(320, 180);
  draw({box("Near", 0, 0, R"("shape": "circle", "size": [2, 2], "color": "#00ff00")"),
        box("Far", 400, 0, R"("shape": "circle", "size": [2, 2], "color": "#ff0000")")},
       canvas);
  // The count covers what was drawn in the latest call. The view is 11 units high and about 19.6
  // wide around the origin, so x = 400 is far outside.
  EXPECT_EQ(renderer->drawnCount(), 1u);

  GameObject* far = world.engine->findByName("Far");
  far->setPosition({1, 0, 0});
  renderer->draw(canvas.width(), canvas.height());
  EXPECT_EQ(renderer->drawnCount(), 2u) << "the far circle came into view";

  far->setActive(false);
  renderer->draw(canvas.width(), canvas.height());
  EXPECT_EQ(renderer->drawnCount(), 1u);
  // (1.9, 0) is 0.9 from the far circle's new centre and outside the near one; (1.9, 1.9) is
  // outside both. Equal colours mean that only the background is left at the first point.
  EXPECT_EQ(at(canvas, 1.9f, 0), at(canvas, 1.9f, 1.9f)) << "switched off, not drawn";
  far->setActive(true);
  renderer->draw(canvas.width(), canvas.height());
  EXPECT_EQ(renderer->drawnCount(), 2u);
}

// SDL's software renderer drops the last column of a narrow triangle whose corners fall between pixels;
// the strip that fills a circle must still leave no crack down its middle, wherever the circle stands.
TEST_F(WorldRendererTest, ACircleDrawnBySoftwareHasNoCrack) {
  SoftwareCanvas canvas(1280, 720);
  std::vector<std::string> circles;
  // The centres run from -5 to 9, all in view. At 720 / 11 = 65.45 pixels a unit they are 130.9
  // pixels apart, so the balls start at different fractions of a pixel.
  for (int i = 0; i < 8; ++i)
    circles.push_back(box(fmt::format("Ball {}", i), -5 + 2 * i, 0,
                          R"("shape": "circle", "size": [1.396, 1.396], "color": "#55aa44")"));
  draw(circles, canvas);
  for (int i = 0; i < 8; ++i) {
    const float x = -5 + 2 * i;
    const Vec2 centre = renderer->view().toPixels({x, 0});
    // 20 pixels above the middle the circle (45 pixels in radius) is over 80 pixels wide.
    for (int column = static_cast<int>(centre.x) - 35; column <= static_cast<int>(centre.x) + 35; ++column)
      EXPECT_EQ(canvas.pixel(column, static_cast<int>(centre.y) - 20), 0x55aa44u) << "ball " << i << ", column " << column;
  }
}

TEST(SoftwareRasteriser, IsToldFromTheOpenGLRendererString) {
  EXPECT_TRUE(isSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(isSoftwareRasteriser("softpipe"));
  EXPECT_TRUE(isSoftwareRasteriser("Mesa GLX Software Rasterizer"));
  // The hardware driver's string also mentions LLVM, and the next one Mesa, so neither word alone
  // may decide.
  EXPECT_FALSE(isSoftwareRasteriser("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
  EXPECT_FALSE(isSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(isSoftwareRasteriser(""));
}

}  // namespace
}  // namespace platform::sdl
