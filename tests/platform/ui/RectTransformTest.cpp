// Where anchors, pivots and sizes put a UI object, in its parent and through a tree on windows of
// several shapes.
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "UITestWorld.h"

using namespace platform;

namespace {

struct LayoutCase {
  const char* name;
  UIRect parent;
  Vec3 anchorMin, anchorMax, pivot, position, sizeDelta;
  UIRect expected;
};

const UIRect kWindow{0, 0, 1280, 720};

const LayoutCase kLayoutCases[] = {
    {"centred", kWindow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
    {"bottom left corner", kWindow, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"top right corner", kWindow, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 40}, {1070, 670, 200, 40}},
    {"pivot at the left, anchored at the centre", kWindow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 50},
     {640, 335, 100, 50}},
    {"stretched with a margin", kWindow, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
    {"a bar along the top", kWindow, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 80}, {20, 630, 1240, 80}},
    {"partly spread anchors, pivot at a corner", kWindow, {0.25f, 0}, {0.75f, 1}, {0, 0}, {5, 0}, {10, 0},
     {325, 0, 650, 720}},
    {"inside an offset parent", {100, 50, 400, 200}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40},
     {280, 130, 40, 40}},
    {"stretched in an offset parent", {100, 50, 400, 200}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
     {100, 50, 400, 200}},
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UIRectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UIRectLayout, PlacesTheObjectInItsParent) {
  const LayoutCase& c = GetParam();
  RectTransform rt;
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.position;
  rt.sizeDelta = c.sizeDelta;
  const UIRect r = rt.rectIn(c.parent);
  EXPECT_FLOAT_EQ(r.x, c.expected.x);
  EXPECT_FLOAT_EQ(r.y, c.expected.y);
  EXPECT_FLOAT_EQ(r.width, c.expected.width);
  EXPECT_FLOAT_EQ(r.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(UI, UIRectLayout, ::testing::ValuesIn(kLayoutCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

// A panel stretched over the canvas with a margin, and a corner badge in it: the badge keeps its
// size and its corner on every window shape, while the panel follows the width.
TEST(UIRectTree, AnchorsKeepTheLayoutOnWindowsOfOtherShapes) {
  ui_test::UIWorld world;
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]}],
       "children": [
        {"name": "Grouping", "children": [
          {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                            "pivot": [1, 1], "sizeDelta": [50, 50]}]}]}]}]}]})");
  world.load("S");
  auto& panel = world.component<RectTransform>("Panel");
  auto& badge = world.component<RectTransform>("Badge");

  struct Window {
    Vec2 size;
    float canvasWidth, canvasHeight;
  };
  // A window narrower than 4:3 is scaled by its width: its canvas is 960 wide and taller than 720.
  for (const Window w : {Window{{1280, 720}, 1280, 720}, Window{{960, 720}, 960, 720}, Window{{2560, 1080}, 2560 / 1.5f, 720},
                         Window{{1080, 2340}, 960, 2340 * 960 / 1080.0f}}) {
    SCOPED_TRACE(testing::Message() << w.size.x << " x " << w.size.y);
    const UIRect p = panel.canvasRect(w.size);
    EXPECT_FLOAT_EQ(p.x, 50);
    EXPECT_FLOAT_EQ(p.width, w.canvasWidth - 100);
    EXPECT_FLOAT_EQ(p.height, w.canvasHeight - 100);
    const UIRect b = badge.canvasRect(w.size);  // through a parent without a RectTransform
    EXPECT_FLOAT_EQ(b.right(), w.canvasWidth - 50);
    EXPECT_FLOAT_EQ(b.top(), w.canvasHeight - 50);
    EXPECT_FLOAT_EQ(b.width, 50);
  }

  // The width helper is the horizontal size value a tally bar animates.
  badge.setWidth(80);
  EXPECT_FLOAT_EQ(badge.width(), 80);
  EXPECT_FLOAT_EQ(badge.canvasRect().width, 80);
  panel.setWidth(0);
  EXPECT_FLOAT_EQ(panel.canvasRect().width, 1280);
}

TEST(UIRectTree, ASafeAreaKeepsCornerObjectsClearOfTheScreensInsetsAndBackdropsReachTheEdges) {
  ui_test::UIWorld world;
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
      {"name": "Overlay", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                         {"type": "SafeArea"}], "children": [
        {"name": "Pause", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                          "pivot": [1, 1], "sizeDelta": [80, 80]}]}]},
      {"name": "Score", "components": [{"type": "SafeArea"}, {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                                        "pivot": [0, 1], "anchoredPosition": [10, -10], "sizeDelta": [200, 50]}]}]}]})");
  world.load("S");
  const Vec2 phone{2532, 1170};  // 1.625 pixels a canvas unit
  UIEventSystem::of(*world.engine).setWindowSize(phone);
  auto rect = [&](const char* name) { return world.component<RectTransform>(name).canvasRect(phone); };
  const float canvasWidth = 2532 / 1.625f;

  // A desktop window has no insets: the safe area is the whole canvas.
  EXPECT_EQ(rect("Overlay"), rect("Backdrop"));

  Screen::of(*world.engine).setSafeInsets({.left = 130, .top = 0, .right = 65, .bottom = 32.5f});
  EXPECT_EQ(rect("Backdrop"), (UIRect{0, 0, canvasWidth, 720}));
  EXPECT_EQ(rect("Overlay"), (UIRect{80, 20, canvasWidth - 120, 700}));
  EXPECT_FLOAT_EQ(rect("Pause").right(), canvasWidth - 40);
  EXPECT_FLOAT_EQ(rect("Pause").top(), 720);
  EXPECT_EQ(rect("Score"), (UIRect{90, 660, 200, 50}));  // on an object of its own, inside its parent's safe part

  // Insets that leave nothing free give an empty rectangle, never a negative one.
  Screen::of(*world.engine).setSafeInsets({.left = 2000, .top = 0, .right = 2000, .bottom = 0});
  EXPECT_TRUE(rect("Overlay").empty());
  EXPECT_GE(rect("Overlay").width, 0);
}

}  // namespace
