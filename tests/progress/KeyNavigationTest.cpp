// The keys and a controller reach every screen of the level map and practice: a focus moved with the
// arrow keys or the pad, pressed with Return, Space or the south button, hidden by a pointer.
#include <gtest/gtest.h>

#include "audio/SettingsController.h"
#include "game/RunMode.h"
#include "platform/Input.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UISlider.h"
#include "progress/MapWorld.h"

using platform::GamepadButton;
using platform::Input;
using platform::KeyCode;
using progress_test::MapWorld;
namespace keys = platform::keys;

namespace {

// One way of steering: keys, or a controller.
struct Steering {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores,
  // as the test library demands.
  const char* name;
  // Takes both the key and the pad button for the same action. Each way of steering uses one and
  // ignores the other, which lets a single test body run for both.
  std::function<void(MapWorld&, KeyCode, GamepadButton)> press;
};

// Press and release go into separate frames, so one call is one complete press and the next call
// counts as a new one.
void pressKey(MapWorld& w, KeyCode key, GamepadButton) {
  w.frame([key](Input& in) { in.pressKey(key); });
  w.frame([key](Input& in) { in.releaseKey(key); });
}
void pressPad(MapWorld& w, KeyCode, GamepadButton pad) {
  w.frame([pad](Input& in) { in.pressPad(pad); });
  w.frame([pad](Input& in) { in.releasePad(pad); });
}

// Returns null in two cases: no screen in front has a focus group, or the front one shows no
// focus. The tests read both as "nothing".
const platform::GameObject* focused(MapWorld& w) {
  auto* front = platform::FocusGroups::of(*w.engine).frontmost();
  return front ? front->focused() : nullptr;
}
std::string focusedName(MapWorld& w) {
  const auto* f = focused(w);
  return f ? f->name() : "nothing";
}

// Runs its tests once per Steering value. A test names each action by key and button together, and
// press() hands both to the way of steering being tested.
class KeyNavigation : public ::testing::TestWithParam<Steering> {
 protected:
  void press(KeyCode key, GamepadButton pad) { GetParam().press(w, key, pad); }
  void up() { press(keys::Up, GamepadButton::DpadUp); }
  void down() { press(keys::Down, GamepadButton::DpadDown); }
  void right() { press(keys::Right, GamepadButton::DpadRight); }
  void select() { press(keys::Return, GamepadButton::South); }
  MapWorld w;
};

TEST_P(KeyNavigation, ReachTheLevelMapFromTheMainMenuAPracticeAndTheMapAgain) {
  // Opens levels 1 to 7 and leaves 8 to 10 locked, which the moves to the right below depend on.
  w.prefs().SetInt("highlvl", 7);
  w.openMenu();
  down();  // the first move shows the focus where the menu starts it
  EXPECT_EQ(focusedName(w), "PlayButton");
  select();
  w.frames(1);
  EXPECT_EQ(focusedName(w), "LobbyPlayButton") << "a screen opened while steering shows its focus at once";
  down();
  EXPECT_EQ(focusedName(w), "LobbyMapButton");
  select();
  w.transition();
  ASSERT_EQ(w.engine->sceneName(), "LevelMap");
  EXPECT_EQ(focusedName(w), "Level 1");
  down();
  EXPECT_EQ(focusedName(w), "Level 2");
  right();
  EXPECT_EQ(focusedName(w), "Level 5") << "the nearest tile that way, in the next world";
  // Level 7 is the only open tile further right, so the move from Level 5 ends there even though
  // it lies in another row.
  right();
  EXPECT_EQ(focusedName(w), "Level 7") << "locked tiles are passed over";
  right();
  EXPECT_EQ(focusedName(w), "Level 7") << "nothing open further right";
  press(keys::Left, GamepadButton::DpadLeft);
  EXPECT_EQ(focusedName(w), "Level 4");
  press(keys::Left, GamepadButton::DpadLeft);
  EXPECT_EQ(focusedName(w), "Level 1");
  up();
  EXPECT_EQ(focusedName(w), "Map Back Button Face");
  // The first move returns from the back button to Level 1 and the second goes on to Level 2.
  down();
  down();
  EXPECT_EQ(focusedName(w), "Level 2");
  select();
  w.transition();
  ASSERT_EQ(w.engine->sceneName(), "Level-2");
  EXPECT_TRUE(game::RunMode::current().isPractice());
  EXPECT_EQ(focused(w), nullptr) << "playing forgets the focus";

  // The pause menu's Home leads back to the map, found with the keys.
  press(keys::Escape, GamepadButton::Start);
  EXPECT_EQ(focusedName(w), "nothing") << "a menu opened during play waits for a move";
  down();
  EXPECT_EQ(focusedName(w), "Main Button Face");
  press(keys::Left, GamepadButton::DpadLeft);
  EXPECT_EQ(focusedName(w), "Home Button Face");
  select();
  w.transition();
  EXPECT_EQ(w.engine->sceneName(), "LevelMap");
  // The map starts again at Level 1, not at the level just left.
  EXPECT_EQ(focusedName(w), "Level 1") << "left with the keys, the map shows its focus at once";
  up();
  EXPECT_EQ(focusedName(w), "Map Back Button Face");
  select();
  w.transition();
  EXPECT_EQ(w.engine->sceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(KeysAndController, KeyNavigation,
                         ::testing::Values(Steering{"keys", pressKey}, Steering{"controller", pressPad}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyNavigationWithoutAMove, ReturnOrSpacePressNothingAndAPointerHidesTheFocus) {
  MapWorld w;
  w.openMenu();
  // pressKey ignores its pad argument, so the button given in these tests has no effect.
  pressKey(w, keys::Return, GamepadButton::South);
  pressKey(w, keys::Space, GamepadButton::South);
  EXPECT_FALSE(w.shown("LobbyScreen")) << "no focus shows before a move, so nothing is pressed";
  pressKey(w, keys::Down, GamepadButton::DpadDown);
  EXPECT_TRUE(w.shown("Menu Focus Ring"));
  // A press anywhere hides the ring; no button has to be hit. The Return that follows must then do
  // nothing, just as before the first move, because a hidden focus cannot be pressed.
  w.frame([](Input& in) { in.pressMouse(0, {5, 5}); });
  w.frame([](Input& in) { in.releaseMouse(0, {5, 5}); });
  EXPECT_FALSE(w.shown("Menu Focus Ring"));
  pressKey(w, keys::Return, GamepadButton::South);
  EXPECT_FALSE(w.shown("LobbyScreen"));
}

TEST(KeyNavigationWithoutAMove, LeftAndRightMoveASliderInFocus) {
  MapWorld w;
  w.openMenu();
  w.click("SettingsButton");
  w.frames(1);
  auto& slider = w.component<platform::UISlider>("Music Volume");
  const float before = slider.value();
  pressKey(w, keys::Down, GamepadButton::DpadDown);
  ASSERT_EQ(focusedName(w), "Music Volume");
  // One press moves the slider by 0.1. The controller's volume is checked as well, to show that a
  // change made by key reaches the setting and not only the picture.
  pressKey(w, keys::Right, GamepadButton::DpadRight);
  EXPECT_NEAR(slider.value(), before + 0.1f, 1e-5);
  EXPECT_NEAR(game::SettingsController::musicVolume, slider.value(), 1e-5);
  // Up and down are not taken by the slider, so the focus can get past it to the other controls.
  pressKey(w, keys::Down, GamepadButton::DpadDown);
  EXPECT_NE(focusedName(w), "Music Volume") << "up and down leave a slider";
}

}  // namespace
