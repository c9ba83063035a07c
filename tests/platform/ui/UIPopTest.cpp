// A counter's pop: counting up zooms its texts and grows its images, easing back to rest; the
// texts keep their font size, so drawing them makes no new lines.
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

using namespace platform;

namespace {

const char* kCounter = R"({"format": 1, "objects": [
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Counter", "components": [{"type": "RectTransform", "sizeDelta": [200, 50]},
                                       {"type": "UIPop", "watch": "Count", "growth": 0.5, "duration": 0.5}],
     "children": [
      {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "UIText", "text": "3", "fontSize": 40}]},
      {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [20, 10], "anchoredPosition": [5, 0]},
                                      {"type": "UIImage", "shape": "circle"}]}]}]}]})";

class UIPopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.scene("Hud", kCounter);
    world.load("Hud");
    world.frames(1);
  }
  UIText& count() { return world.component<UIText>("Count"); }
  RectTransform& icon() { return world.component<RectTransform>("Icon"); }
  ui_test::UIWorld world;
};

TEST_F(UIPopTest, CountingUpZoomsTheTextAndGrowsTheImageThenEasesBack) {
  count().setText("4");
  world.frames(6);  // 0.1 s: the rise takes 0.15 s
  EXPECT_GT(count().zoom, 1.3f);
  EXPECT_LT(count().zoom, 1.5f);
  EXPECT_EQ(count().fontSize, 40);
  EXPECT_FLOAT_EQ(icon().width(), 20 * count().zoom);
  EXPECT_FLOAT_EQ(icon().height(), 10 * count().zoom);
  world.frames(30);
  EXPECT_EQ(count().zoom, 1);
  EXPECT_EQ(icon().width(), 20);
  EXPECT_EQ(icon().anchoredPosition.x, 5);
}

TEST_F(UIPopTest, CountingDownDoesNotPop) {
  count().setText("2");
  world.frames(6);
  EXPECT_EQ(count().zoom, 1);
  EXPECT_EQ(icon().width(), 20);
}

}  // namespace
