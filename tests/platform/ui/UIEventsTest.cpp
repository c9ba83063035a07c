// Pointer hits, clicks, drags and presses on the user interface, fed through the engine's input.
#include <gtest/gtest.h>

#include "platform/ui/UIButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "UITestWorld.h"

using namespace platform;
using ui_test::CallProbe;
using ui_test::PressProbe;

namespace {

// In window pixels (1280 x 720): Play spans x 540..740, y 310..410; its icon sits in its left part,
// Cover over its right part; Back fills the window behind everything; Overlay, an earlier canvas
// of a higher sorting order, holds a small box at the top left.
const char* kMenu = R"({"format": 1, "objects": [
  {"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
    {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                       "sizeDelta": [100, 100]}, {"type": "UIImage"}]}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                    {"type": "UIImage"}, {"type": "PressProbe"}]},
    {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UIImage"},
                                    {"type": "UIButton", "onClick": [{"object": "Counter", "action": "Note"}]}],
     "children": [
      {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                       "anchoredPosition": [10, 0], "sizeDelta": [40, 40]}, {"type": "UIImage"}]},
      {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "UIText", "text": "Play"}]}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [80, 0], "sizeDelta": [40, 100]},
                                     {"type": "UIImage"}]},
    {"name": "Dot", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [0, 50]},
                                   {"type": "UIImage"}]}]},
  {"name": "Counter", "components": [{"type": "CallProbe"}]}]})";

constexpr Vec2 kOnPlay{600, 360}, kOnIcon{560, 360}, kOnCover{720, 360}, kOnBack{100, 600}, kOnCorner{50, 50},
    kOnDot{340, 360};

class UIEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    world.scene("Menu", kMenu);
    world.load("Menu");
  }
  std::string hitName(Vec2 at) {
    GameObject* hit = world.hitAt(at);
    return hit ? hit->name() : "nothing";
  }
  int clicks() { return world.component<CallProbe>("Counter").calls; }

  ui_test::UIWorld world;
};

TEST_F(UIEvents, TheTopmostObjectTakesTheHit) {
  EXPECT_EQ(hitName(kOnPlay), "Play");       // over Back: later siblings are in front
  EXPECT_EQ(hitName(kOnIcon), "Icon");       // children are in front of their parent
  EXPECT_EQ(hitName(kOnCover), "Cover");     // a later sibling over the button
  EXPECT_EQ(hitName(kOnBack), "Back");
  EXPECT_EQ(hitName(kOnCorner), "Corner");   // the canvas of the higher sorting order, though made first
  EXPECT_EQ(hitName(kOnDot), "Back");        // a rectangle without width takes no hit
  EXPECT_EQ(hitName({1280, 360}), "nothing");  // right of the window

  world.object("Cover").setActive(false);
  EXPECT_EQ(hitName(kOnCover), "Play");
  world.object("Cover").setActive(true);
  world.component<UIImage>("Cover").setEnabled(false);
  EXPECT_EQ(hitName(kOnCover), "Play");
  world.component<UIImage>("Play").raycastTarget = false;
  EXPECT_EQ(hitName(kOnPlay), "Back");  // the label's text takes no hits by default
  world.object("Overlay").setActive(false);
  EXPECT_EQ(hitName(kOnCorner), "Back");
}

struct ClickCase {
  const char* name;
  std::vector<std::pair<char, Vec2>> steps;  // 'd' down, 'm' move, 'u' up, 'q' down and up in one frame
  int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class UIButtonClicks : public UIEvents, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(UIButtonClicks, NeedDownAndUpOnTheSameButton) {
  for (const auto& step : GetParam().steps) {
    const auto& [kind, position] = step;
    const auto at = position;  // a plain variable: clang 14 cannot capture a structured binding
    switch (kind) {
      case 'd': world.mouseDown(at); break;
      case 'm': world.mouseMove(at); break;
      case 'u': world.mouseUp(at); break;
      case 'q': world.frame([&](Input& in) { in.pressMouse(0, at); in.releaseMouse(0, at); }); break;
    }
  }
  EXPECT_EQ(clicks(), GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(UI, UIButtonClicks, ::testing::Values(
    ClickCase{"DownAndUp", {{'d', kOnPlay}, {'u', kOnPlay}}, 1},
    ClickCase{"WithinOneFrame", {{'q', kOnPlay}}, 1},
    ClickCase{"OnItsIcon", {{'d', kOnIcon}, {'u', kOnIcon}}, 1},
    ClickCase{"DraggedOffCancels", {{'d', kOnPlay}, {'m', kOnBack}, {'u', kOnBack}}, 0},
    ClickCase{"DraggedOffAndBack", {{'d', kOnPlay}, {'m', kOnBack}, {'m', kOnPlay}, {'u', kOnPlay}}, 1},
    ClickCase{"UpWithoutItsDown", {{'d', kOnBack}, {'m', kOnPlay}, {'u', kOnPlay}}, 0},
    ClickCase{"UnderABlockingImage", {{'d', kOnCover}, {'u', kOnCover}}, 0},
    ClickCase{"TwoClicks", {{'d', kOnPlay}, {'u', kOnPlay}, {'q', kOnIcon}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIEvents, ATouchClicksAndACanceledOneDoesNot) {
  world.frame([](Input& in) { in.touchBegan(3, kOnPlay); });
  world.frame([](Input& in) { in.touchEnded(3, kOnPlay); });
  world.frame([](Input&) {});
  EXPECT_EQ(clicks(), 1);

  world.frame([](Input& in) { in.touchBegan(4, kOnPlay); });
  EXPECT_TRUE(world.component<UIButton>("Play").pressed());
  world.frame([](Input& in) { in.releaseAll(); });  // the window lost focus: canceled, no click
  world.frame([](Input&) {});
  EXPECT_EQ(clicks(), 1);
  EXPECT_FALSE(world.component<UIButton>("Play").pressed());
}

TEST_F(UIEvents, PressedAndDisabledButtonsTintTheirImage) {
  auto& button = world.component<UIButton>("Play");
  auto& image = world.component<UIImage>("Play");
  world.mouseDown(kOnPlay);
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(image.tint(), button.pressedColor);
  world.mouseMove(kOnBack);
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(image.tint(), button.normalColor);
  world.mouseUp(kOnBack);
  button.setInteractable(false);
  EXPECT_EQ(image.tint(), button.disabledColor);
  EXPECT_EQ(image.color, (Color{1, 1, 1, 1}));  // the image's own colour is left alone
}

TEST_F(UIEvents, ANonInteractableButtonTakesThePressAndDoesNothing) {
  world.component<UIButton>("Play").interactable = false;
  world.click(kOnPlay);
  EXPECT_EQ(clicks(), 0);
  EXPECT_TRUE(world.component<PressProbe>("Back").pressFrames.empty());  // nothing under it reacted
}

TEST_F(UIEvents, PointerDownReachesAReceiverOnPressNotOnRelease) {
  auto& back = world.component<PressProbe>("Back");
  world.mouseDown(kOnBack);
  EXPECT_EQ(back.pressFrames, std::vector<int>{1});
  world.mouseMove(kOnPlay);
  world.mouseUp(kOnPlay);
  EXPECT_EQ(back.pressFrames, std::vector<int>{1});
  EXPECT_EQ(clicks(), 0);

  world.frame([](Input& in) { in.touchBegan(0, kOnBack); in.touchBegan(1, kOnBack); });  // two fingers
  EXPECT_EQ(back.pressFrames, (std::vector<int>{1, 4, 4}));

  world.click(kOnCover);  // an image without a handler swallows presses
  world.component<PressProbe>("Back").setEnabled(false);
  world.mouseDown(kOnBack);
  EXPECT_EQ(back.pressFrames, (std::vector<int>{1, 4, 4}));
}

// The slider spans x 440..840 at the window's middle row, values 0 to 10.
const char* kSettings = R"({"format": 1, "objects": [
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Volume", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "UIImage"}, {"type": "CallProbe"},
      {"type": "UISlider", "maxValue": 10, "value": 5, "fillRect": "Fill", "handleRect": "Handle",
       "onValueChanged": [{"object": "Volume", "action": "Note"}]}],
     "children": [
      {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "UIImage", "raycastTarget": false}]},
      {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [20, 40]}, {"type": "UIImage"}]}]}]}]})";

TEST(UISliderEvents, DraggingSetsTheValueAndNotifiesEachChange) {
  ui_test::UIWorld world;
  world.scene("Settings", kSettings);
  world.load("Settings");
  auto& slider = world.component<UISlider>("Volume");
  auto& probe = world.component<CallProbe>("Volume");
  auto& fill = world.component<RectTransform>("Fill");
  auto& handle = world.component<RectTransform>("Handle");
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.5f);  // placed from the value at the start, without a notification
  EXPECT_EQ(probe.calls, 0);

  world.mouseDown({540, 360});  // a quarter of the way along: the press itself sets the value
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  world.mouseMove({740, 300});  // the pointer's x counts, even off the slider's row
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  world.mouseMove({740, 300});  // held still: no change, no notification
  world.mouseMove({2000, 300});
  world.mouseUp({2000, 300});
  EXPECT_FLOAT_EQ(slider.value(), 10);
  EXPECT_EQ(probe.sliderValues, (std::vector<float>{2.5f, 7.5f, 10}));
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 1);
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 1);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 1);

  slider.setValue(10);  // the same value again
  slider.setValue(42);  // clamped to the same value
  EXPECT_EQ(probe.calls, 3);
  slider.setValueWithoutNotify(2);
  EXPECT_FLOAT_EQ(slider.value(), 2);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.2f);
  EXPECT_EQ(probe.calls, 3);
  slider.setValue(3);
  EXPECT_EQ(probe.calls, 4);

  slider.wholeNumbers = true;
  world.click({620, 360});  // 4.5 rounds to a whole step
  EXPECT_FLOAT_EQ(slider.value(), 5);
  slider.interactable = false;
  world.click({440, 360});
  EXPECT_FLOAT_EQ(slider.value(), 5);
}

TEST(UIContent, AMisspeltChoiceIsReportedWithTheNearestName) {
  ui_test::UIWorld world;
  world.scene("S", R"({"format": 1, "objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "UIImage", "shape": "roundbox"}]}]}]})");
  try {
    world.load("S");
    FAIL() << "the scene loaded";
  } catch (const ContentFailure& failure) {
    ASSERT_EQ(failure.problems().size(), 1u);
    const std::string message = failure.problems()[0].message();
    for (const char* part : {"S.json", "Panel", "UIImage", "shape", "one of \"box\", \"roundedBox\" or \"circle\"",
                             "\"roundbox\"", "did you mean \"roundedBox\""})
      EXPECT_NE(message.find(part), std::string::npos) << part << " missing in: " << message;
  }
}

}  // namespace
