// SDL's events as the game's input: pushed through SDL's own queue, read back from Input.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/sdl/FocusPause.h"
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {
namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    feed.setSizes({1000, 500}, {1000, 500});
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // Pushes the events through SDL's queue, as the frame loop sees them.
  void frame(std::initializer_list<SDL_Event> events) {
    input.beginFrame();
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event e;
    while (SDL_PollEvent(&e)) feed.handle(e, input);
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event pad(Uint32 type, Uint8 button, SDL_JoystickID which = 7) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = which;
    e.cbutton.button = button;
    return e;
  }

  Input input;
  SdlInput feed;
};

TEST_F(SdlInputTest, KeysPassThroughAndRepeatsNeverPressAgain) {
  frame({key(SDL_KEYDOWN, SDLK_SPACE)});
  EXPECT_TRUE(input.getKeyDown(keys::Space));
  EXPECT_TRUE(input.getButtonDown("Jump"));

  frame({key(SDL_KEYUP, SDLK_SPACE)});
  EXPECT_TRUE(input.getKeyUp(keys::Space));

  // Keys let go when the window lost the focus still repeat while held: that is no new press.
  frame({key(SDL_KEYDOWN, SDLK_UP)});
  feed.releaseAll(input);
  frame({key(SDL_KEYDOWN, SDLK_UP, true)});
  EXPECT_FALSE(input.getKey(keys::Up));
  EXPECT_FALSE(input.getButtonDown("Jump"));
}

TEST_F(SdlInputTest, MouseButtonsAreNumberedLeftRightMiddleAndTouchCopiesAreDropped) {
  frame({mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21),
         mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 12, 22)});
  EXPECT_TRUE(input.getMouseButtonDown(0));
  EXPECT_TRUE(input.getMouseButtonDown(1));
  EXPECT_TRUE(input.getMouseButtonDown(2));
  EXPECT_EQ(input.mousePosition(), (Vec2{12, 22}));

  frame({mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40)});
  EXPECT_TRUE(input.getMouseButtonUp(0));
  EXPECT_TRUE(input.getMouseButton(1));

  // A tap on a touch screen also comes as a left click from SDL; the finger events carry it.
  frame({mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(input.getMouseButton(0));
  EXPECT_EQ(input.mousePosition(), (Vec2{30, 40}));
}

TEST_F(SdlInputTest, FingersAreNumberedAsTheyArriveWithPhasesAndWindowPixels) {
  frame({finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f)});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).fingerId, 0);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.getTouch(0).position, (Vec2{500, 250}));

  frame({finger(SDL_FINGERDOWN, 502, 0.1f, 0.2f)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.getTouch(1).fingerId, 1);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);

  frame({finger(SDL_FINGERUP, 501, 0.6f, 0.5f)});
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.getTouch(0).position, (Vec2{600, 250}));

  // The freed number goes to the next finger; a tap within one frame still shows it began.
  frame({finger(SDL_FINGERDOWN, 503, 0.2f, 0.2f), finger(SDL_FINGERUP, 503, 0.2f, 0.2f)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.getTouch(1).fingerId, 0);
  EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Began);
  frame({});
  EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, OnAHighDensityScreenMouseAndFingersComeInPixelsDrawnInto) {
  feed.setSizes({844, 390}, {1688, 780});  // a phone's browser: window units are half pixels
  frame({mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 422, 100)});
  EXPECT_EQ(input.mousePosition(), (Vec2{844, 200}));
  frame({finger(SDL_FINGERDOWN, 9, 0.25f, 0.5f)});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).position, (Vec2{422, 390}));
}

TEST_F(SdlInputTest, TheSouthButtonOfAControllerJumps) {
  frame({pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START)});
  EXPECT_TRUE(input.getButtonDown("Jump"));
  EXPECT_TRUE(input.gamepadButtonDown(GamepadButton::Start));

  // Two pads hold the same button: it is up only when both let go.
  frame({pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 8), pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)});
  EXPECT_TRUE(input.getButton("Jump"));
  frame({pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A, 8)});
  EXPECT_FALSE(input.getButton("Jump"));
}

TEST(FocusPause, StopsGameTimeAndBringsBackTheScaleItHad) {
  Clock clock;
  clock.setTimeScale(0.5f);
  FocusPause pause(clock);
  pause(false);
  EXPECT_EQ(clock.timeScale(), 0);
  pause(false);  // lost twice before it came back
  pause(true);
  EXPECT_EQ(clock.timeScale(), 0.5f);
  pause(true);  // a return without a loss (the first focus of the window) changes nothing
  EXPECT_EQ(clock.timeScale(), 0.5f);
}

}  // namespace
}  // namespace platform::sdl
