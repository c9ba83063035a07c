// What the interface draws, in which order, through a painter that records its calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/ui/UIDrawing.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "UITestWorld.h"

using namespace platform;

namespace {

struct Bounds {
  float left, top, right, bottom;
};

// Every call as a line: "triangles" with the colours in order of first use, or "text" with its
// line, anchor and size; the key of every picture. Text measures half its size per character and its
// size high. It keeps no pictures.
class RecordingPainter : public Painter {
 public:
  std::vector<std::string> calls;
  std::vector<std::vector<animation::Vertex>> batches;
  std::vector<TextStyle> styles;
  std::vector<PictureKey> pictures;
  bool rows = false;  // draws like SDL's software renderer, which prefers rows of pixels
  bool rowsAreCheaper() const override { return rows; }

  void triangles(const std::vector<animation::Vertex>& vertices) override {
    std::vector<std::string> colours;
    for (const auto& v : vertices) {
      const std::string c = name(v.color);
      if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
    std::string line = "triangles";
    for (const auto& c : colours) line += " " + c;
    calls.push_back(line);
    batches.push_back(vertices);
  }
  void picture(const PictureKey& key, Vec2, Vec2, const std::vector<animation::Vertex>& vertices) override {
    pictures.push_back(key);
    triangles(vertices);
  }
  void text(std::string_view utf8, Vec2 anchor, const TextStyle& style) override {
    calls.push_back(fmt::format("text {} at {},{} size {}", utf8, anchor.x, anchor.y, style.size));
    styles.push_back(style);
  }
  Vec2 measureText(std::string_view utf8, const TextStyle& style) override {
    return {static_cast<float>(utf8.size()) * style.size / 2, style.size};
  }

  static std::string name(Color c) {
    if (c == Color{1, 0, 0, 1}) return "red";
    if (c == Color{0, 0, 1, 1}) return "blue";
    if (c == Color{0, 1, 0, 1}) return "green";
    if (c == Color{0, 0, 0, 1}) return "black";
    return fmt::format("[{},{},{},{}]", c.r, c.g, c.b, c.a);
  }
  // The box around the vertices of one colour in one batch.
  Bounds bounds(std::size_t batch, Color colour) const {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& v : batches.at(batch))
      if (v.color == colour)
        b = {std::min(b.left, v.position.x), std::min(b.top, v.position.y), std::max(b.right, v.position.x),
             std::max(b.bottom, v.position.y)};
    return b;
  }
};

void expectBounds(const Bounds& b, const Bounds& expected) {
  EXPECT_NEAR(b.left, expected.left, 0.01f);
  EXPECT_NEAR(b.top, expected.top, 0.01f);
  EXPECT_NEAR(b.right, expected.right, 0.01f);
  EXPECT_NEAR(b.bottom, expected.bottom, 0.01f);
}

// Behind: a canvas of a lower sorting order written later. In front: a red panel at the bottom
// left (10, 20 .. 110, 70 in canvas units) with a two-line label over it, then a green dot; a
// hidden object and a disabled image draw nothing.
const char* kHud = R"({"format": 1, "objects": [
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 20],
       "sizeDelta": [100, 50]},
      {"type": "UIImage", "shape": "roundedBox", "cornerRadius": 10, "color": "#ff0000"},
      {"type": "UIText", "text": "Coins\n1,000", "fontSize": 20, "horizontalAlignment": "left", "verticalAlignment": "top"}]},
    {"name": "Dot", "components": [{"type": "RectTransform", "sizeDelta": [30, 30]},
                                   {"type": "UIImage", "shape": "circle", "color": "#00ff00"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "UIImage", "color": "#0000ff"}]},
    {"name": "Off", "components": [{"type": "UIImage", "color": "#0000ff"}]}]},
  {"name": "Backdrop", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [
    {"name": "Sky", "components": [{"type": "UIImage", "color": "#0000ff"}]}]}]})";

class UIDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    world.scene("Hud", kHud);
    world.load("Hud");
    world.component<UIImage>("Off").setEnabled(false);
  }
  ui_test::UIWorld world;
  RecordingPainter painter;
};

TEST_F(UIDrawing, CanvasesBackToFrontParentsBeforeChildrenTextOverItsImage) {
  drawUserInterface(*world.engine, painter, {1280, 720});
  EXPECT_EQ(painter.calls, (std::vector<std::string>{
                               "triangles blue",
                               "triangles red",
                               "text Coins at 10,650 size 20",
                               "text 1,000 at 10,670 size 20",
                               "triangles green",
                           }));
  expectBounds(painter.bounds(0, {0, 0, 1, 1}), {0, 0, 1280, 720});  // fills its canvas, without a RectTransform
  expectBounds(painter.bounds(1, {1, 0, 0, 1}), {10, 650, 110, 700});  // y down in window pixels
  expectBounds(painter.bounds(2, {0, 1, 0, 1}), {625, 345, 655, 375});

  world.object("HUD").setActive(false);
  painter.calls.clear();
  drawUserInterface(*world.engine, painter, {1280, 720});
  EXPECT_EQ(painter.calls, std::vector<std::string>{"triangles blue"});
}

TEST_F(UIDrawing, ScalesWithTheWindowHeightAndAlignsTextInItsRectangle) {
  auto& label = world.component<UIText>("Panel");
  label.horizontalAlignment = HorizontalAlignment::Right;
  label.verticalAlignment = VerticalAlignment::Bottom;
  label.setText("Coins");
  label.bold = true;
  drawUserInterface(*world.engine, painter, {2560, 1440});  // two pixels per canvas unit
  EXPECT_EQ(painter.calls.at(2), "text Coins at 220,1360 size 40");
  EXPECT_TRUE(painter.styles.at(0).bold);
  EXPECT_EQ(painter.styles.at(0).align, TextStyle::Align::Right);
  expectBounds(painter.bounds(1, {1, 0, 0, 1}), {20, 1300, 220, 1400});

  label.horizontalAlignment = HorizontalAlignment::Center;
  label.verticalAlignment = VerticalAlignment::Middle;
  label.setText("A\n\nB");  // an empty line keeps its place
  painter.calls.clear();
  drawUserInterface(*world.engine, painter, {1280, 720});
  EXPECT_EQ(painter.calls.at(2), "text A at 60,645 size 20");
  EXPECT_EQ(painter.calls.at(3), "text B at 60,685 size 20");
}

TEST_F(UIDrawing, AZoomedTextIsMadeAtItsSizeAndTakesItsZoomedHeight) {
  auto& label = world.component<UIText>("Panel");
  label.verticalAlignment = VerticalAlignment::Middle;
  label.setText("A\n\nB");
  label.zoom = 1.5f;
  drawUserInterface(*world.engine, painter, {1280, 720});
  // Lines of 30 pixels, the three of them centred on the panel's 50.
  EXPECT_EQ(painter.calls.at(2), "text A at 10,630 size 20");
  EXPECT_EQ(painter.calls.at(3), "text B at 10,690 size 20");
  EXPECT_EQ(painter.styles.at(0).zoom, 1.5f);
}

TEST_F(UIDrawing, AnOutlineRunsInsideTheEdgeAndTintsMultiply) {
  auto& dot = world.component<UIImage>("Dot");
  dot.shape = UIShape::Box;
  dot.outlineWidth = 5;
  dot.setTint({0.5f, 0.5f, 0.5f, 1});
  drawUserInterface(*world.engine, painter, {1280, 720});
  const Color fill{0, 0.5f, 0, 1};
  EXPECT_EQ(painter.calls.back(), "triangles black [0,0.5,0,1]");  // the ring, then the fill inside it
  expectBounds(painter.bounds(2, {0, 0, 0, 1}), {625, 345, 655, 375});
  expectBounds(painter.bounds(2, fill), {630, 350, 650, 370});
}

TEST_F(UIDrawing, ImagesButOpaqueBoxesArePicturesWhoseKeysChangeWithWhatTheyShow) {
  const auto keys = [&] {
    painter.pictures.clear();
    drawUserInterface(*world.engine, painter, {1280, 720});
    return painter.pictures;
  };
  const auto first = keys();
  ASSERT_EQ(first.size(), 2u) << "the panel and the dot; the sky is an opaque box";
  EXPECT_EQ(keys(), first) << "nothing changed";
  EXPECT_NE(first[0], first[1]);

  auto& dot = world.component<UIImage>("Dot");
  auto& panel = world.component<UIImage>("Panel");
  const std::vector<std::function<void()>> changes = {
      [&] { dot.color = {0, 0.5f, 0, 1}; },   [&] { dot.setTint({1, 1, 1, 0.5f}); }, [&] { dot.outlineWidth = 2; },
      [&] { dot.outlineColor = {1, 1, 1, 1}; }, [&] { dot.shape = UIShape::RoundedBox; }, [&] { panel.cornerRadius = 4; }};
  auto before = first;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    const auto after = keys();
    ASSERT_EQ(after.size(), 2u) << i;
    EXPECT_NE(after, before) << "change " << i;
    before = after;
  }
  world.component<UIImage>("Sky").color = {0, 0, 1, 0.5f};
  EXPECT_EQ(keys().size(), 3u) << "a see-through box is blended: a picture too";
}

TEST(UIDrawingSprites, ASkeletonIsFittedIntoTheRectangleKeepingItsProportions) {
  ui_test::UIWorld world;
  // Two units wide and one high, drawn red with a blue part hidden in the rest pose.
  world.dir.write("skeletons/heart.json", R"({
    "bones": [{"name": "root"}],
    "parts": [{"name": "body", "bone": "root", "type": "polygon", "color": "#ff0000",
               "points": [[-1, 0], [1, 0], [1, 1], [-1, 1]]},
              {"name": "shine", "bone": "root", "type": "circle", "color": "#0000ff", "center": [0, 0.5], "radius": 0.2,
               "visible": false}],
    "animations": {"glow": {"duration": 1, "parts": {"shine": {"visible": [{"time": 0, "value": true}]}}}}})");
  world.scene("S", R"({"format": 1, "objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Life", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
                                    {"type": "UIImage", "sprite": "heart", "color": [1, 1, 1, 0.5]}]}]}]})");
  world.load("S");
  RecordingPainter painter;
  drawUserInterface(*world.engine, painter, {1280, 720});
  ASSERT_EQ(painter.calls, std::vector<std::string>{"triangles [1,0,0,0.5]"});
  expectBounds(painter.bounds(0, {1, 0, 0, 0.5f}), {590, 335, 690, 385});

  world.component<UIImage>("Life").spriteAnimation = "glow";  // its first pose shows the shine
  painter.calls.clear();
  drawUserInterface(*world.engine, painter, {1280, 720});
  EXPECT_EQ(painter.calls, std::vector<std::string>{"triangles [1,0,0,0.5] [0,0,1,0.5]"});
  ASSERT_EQ(painter.pictures.size(), 2u);
  EXPECT_NE(painter.pictures[0].art, painter.pictures[1].art) << "another pose is another picture";

  world.component<UIImage>("Life").spriteAnimation = "sparkle";
  painter.calls.clear();
  drawUserInterface(*world.engine, painter, {1280, 720});
  EXPECT_EQ(painter.calls, std::vector<std::string>{"triangles [1,0,0,0.5]"});  // the rest pose, and a logged error
  bool logged = false;
  for (const auto& line : world.engine->log().lines())
    logged = logged || (line.level == LogLevel::Error && line.text.find("\"sparkle\"") != std::string::npos);
  EXPECT_TRUE(logged);

  // Back to the rest pose (a badge changing back): the pose worked out before, the same picture.
  world.component<UIImage>("Life").spriteAnimation = "";
  drawUserInterface(*world.engine, painter, {1280, 720});
  EXPECT_EQ(painter.pictures.back().art, painter.pictures.front().art);
}

}  // namespace

// The iris of a scene change for a software renderer: a box with a round hole and a ring round it,
// as pixel rows. Every pixel centre of the box is covered exactly once, by the ring's colour near the
// hole's edge and the box's outside it, and none inside the hole.
TEST(UIDrawingHoles, EveryPixelOutsideTheHoleIsCoveredOnceAndNoneInside) {
  ui_test::UIWorld world;
  world.scene("S", R"({"format": 1, "objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Iris", "components": [{"type": "RectTransform", "sizeDelta": [640, 360]},
      {"type": "UIImage", "color": "#000000", "hole": 0.5, "outlineWidth": 20, "outlineColor": "#ff0000"}]}]}]})");
  world.load("S");
  RecordingPainter painter;
  painter.rows = true;
  drawUserInterface(*world.engine, painter, {1280, 720});  // a pixel per canvas unit
  ASSERT_EQ(painter.batches.size(), 1u);

  const int left = 320, top = 180, width = 640, height = 360;
  std::vector<int> covers(width * height, 0);
  std::vector<Color> colour(width * height);
  const auto& v = painter.batches[0];
  ASSERT_EQ(v.size() % 3, 0u);
  for (std::size_t i = 0; i < v.size(); i += 3) {
    const float x0 = std::min({v[i].position.x, v[i + 1].position.x, v[i + 2].position.x});
    const float x1 = std::max({v[i].position.x, v[i + 1].position.x, v[i + 2].position.x});
    const float y0 = std::min({v[i].position.y, v[i + 1].position.y, v[i + 2].position.y});
    const float y1 = std::max({v[i].position.y, v[i + 1].position.y, v[i + 2].position.y});
    if (i % 6 == 3) continue;  // the second triangle of the same rectangle
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
      for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
        ASSERT_TRUE(x >= left && x < left + width && y >= top && y < top + height) << x << "," << y;
        ++covers[(y - top) * width + (x - left)];
        colour[(y - top) * width + (x - left)] = v[i].color;
      }
  }
  const float hole = 0.5f * std::hypot(320.0f, 180.0f), rim = hole + 20;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float d = std::hypot(x + 0.5f - 320, y + 0.5f - 180);
      const int at = y * width + x;
      if (std::abs(d - hole) < 1.5f || std::abs(d - rim) < 1.5f) continue;  // edges fall on whole pixels
      if (d < hole) {
        EXPECT_EQ(covers[at], 0) << x << "," << y;
      } else {
        ASSERT_EQ(covers[at], 1) << x << "," << y;
        EXPECT_EQ(colour[at], d < rim ? (Color{1, 0, 0, 1}) : (Color{0, 0, 0, 1})) << x << "," << y;
      }
    }
}
