// The card of an upright browser window: game time stands still behind it, taps on it are neither
// jumps nor presses of what lies behind, and the game goes on as it was once the phone is turned back.
#include <gtest/gtest.h>

#include "app/TurnPhoneCard.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"
#include "platform/Screen.h"
#include "platform/ui/UIEventSystem.h"
#include "player/PlayerTestWorld.h"
#include "ui/UIController.h"

using namespace testing_support;

namespace {

class TurnPhoneCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelScene s;
    s.grounds = {{0, 0, 32}, {32, 0, 32}};
    s.extraObjects = R"({"name": "HUD", "template": "HUD"},)";
    w.start(s);
    w.frames(5);
  }
  // A frame on a screen of `size`, the card told the shape first, as the browser's loop does.
  void frame(platform::Vec2 size, const std::function<void(platform::Input&)>& feed = [](platform::Input&) {}) {
    auto& engine = *w.engine;
    platform::Screen::of(engine).setSize(size);
    platform::UIEventSystem::of(engine).setWindowSize(size);
    card.update(platform::Screen::of(engine).portrait());
    w.frame(feed);
  }
  void tap(platform::Vec2 size, platform::Vec2 at) {
    frame(size, [&](platform::Input& in) { in.touchBegan(0, at); });
    frame(size, [&](platform::Input& in) { in.touchEnded(0, at); });
  }
  platform::GameObject* cardObject() { return w.find(app::TurnPhoneCard::kTemplate); }

  PlayerTestWorld w;
  app::TurnPhoneCard card{*w.engine};
};

constexpr platform::Vec2 kUpright{390, 844}, kSideways{844, 390};

TEST_F(TurnPhoneCardTest, UprightStopsTheGameBehindTheCardAndTurningBackGoesOn) {
  const float x = w.x();
  frame(kUpright);
  platform::GameObject* shown = cardObject();  // found by name while it is active
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(w.engine->clock().timeScale(), 0);
  tap(kUpright, {195, 422});
  tap(kUpright, {360, 60});  // where the pause button would be
  w.frames(30);
  EXPECT_EQ(w.x(), x) << "nothing moves behind the card";
  EXPECT_EQ(w.y(), 0) << "a tap on the card is no jump";
  EXPECT_FALSE(game::UIController::getInstance()->menuWindow->activeSelf());

  frame(kSideways);
  EXPECT_FALSE(shown->activeInHierarchy());
  EXPECT_EQ(w.engine->clock().timeScale(), 1);
  w.frames(10);
  EXPECT_GT(w.x(), x) << "the run goes on by itself";
}

TEST_F(TurnPhoneCardTest, AScaleSetBehindTheCardIsTheOneToComeBackTo) {
  w.engine->clock().setTimeScale(0);
  frame(kUpright);
  w.engine->clock().setTimeScale(1);  // a scene that starts behind the card sets its own
  frame(kUpright);
  EXPECT_EQ(w.engine->clock().timeScale(), 0);
  frame(kSideways);
  EXPECT_EQ(w.engine->clock().timeScale(), 1);
}

TEST_F(TurnPhoneCardTest, AGamePausedBeforeTheTurnStaysPaused) {
  w.engine->clock().setTimeScale(0);  // as the pause menu leaves it
  frame(kUpright);
  frame(kSideways);
  EXPECT_EQ(w.engine->clock().timeScale(), 0);
  frame(kUpright);  // the same card again, not a second one
  int cards = 0;
  for (const auto& o : w.engine->objects()) cards += o->name() == app::TurnPhoneCard::kTemplate;
  EXPECT_EQ(cards, 1);
}

}  // namespace

namespace {

// The desktop program waits behind the same card in an upright window: a picture of 390 x 844 shows the
// card, and the level does not run behind it.
TEST(TurnPhoneCardOnTheDesktop, AnUprightWindowWaitsBehindTheCard) {
  TempDir dir;
  const auto trace = (dir.path() / "t.jsonl").string();
  const auto r = runLeapway("--scene Level-1 --screenshot '" + (dir.path() / "p.png").string() +
                            "' --frames 30 --window-size 390x844 --trace '" + trace + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  EXPECT_EQ(t.frames.back()["timeScale"], 0.0);
  EXPECT_EQ(t.frames.back()["player"]["position"], t.frame(2)["player"]["position"]) << "the runner waits";
}

}  // namespace
