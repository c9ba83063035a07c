// Where the retry card comes to rest: at every screen shape the game supports, clear of the runner
// where it died and of the enemy that hit it, so the death can be read behind the card.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/sdl/MotionSmoother.h"
#include "platform/sdl/WorldView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISlideIn.h"
#include "player/PlayerTestWorld.h"

using game::Player;
using namespace testing_support;

namespace {

struct Box {
  float left, top, right, bottom;  // window pixels, y down
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The screen shapes of phones and desktops, from 4:3 to 21:9.
struct Screen {
  const char* name;
  platform::Vec2 size;
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }
constexpr Screen kScreens[] = {{"4:3", {960, 720}}, {"16:9", {1280, 720}}, {"19.5:9", {1689, 779}}, {"21:9", {1680, 720}}};

// Each shape is played on its own: the camera frames the runner by the width the screen gives it.
class RetryCardTest : public ::testing::TestWithParam<Screen> {
 protected:
  platform::Vec2 window() const { return GetParam().size; }
  void play(const std::string& extraObjects, std::vector<LevelScene::Ground> grounds) {
    platform::Screen::of(*w.engine).setSize(window());
    LevelScene s;
    s.playerX = 6;
    s.grounds = std::move(grounds);
    s.extraObjects = R"({"name": "HUD", "template": "HUD"},)" + extraObjects;
    w.start(s);
    for (int i = 0; i < 900 && !Player::isDead; ++i) w.frames(1);
    ASSERT_TRUE(Player::isDead);
    diedAt = w.player().position();
  }
  // Frames until the card has slid into its place.
  void untilTheCardRests() {
    auto* slide = card().getComponent<platform::UISlideIn>();
    ASSERT_NE(slide, nullptr);
    for (int i = 0; i < 300 && !slide->arrived(); ++i) w.frames(1);
    ASSERT_TRUE(slide->arrived());
  }
  platform::GameObject& card() const { return *w.find("HUD")->findChild("Main Overlay/Retry Popup/Retry Card"); }

  // The card with its retry button, which hangs from its lower edge.
  Box cardBox(platform::Vec2 window) const {
    auto box = [&](const platform::GameObject& o) {
      const platform::UIRect r = o.getComponent<platform::RectTransform>()->canvasRect(window);
      const float ppu = o.getComponent<platform::RectTransform>()->canvas()->pixelsPerUnit(window);
      return Box{r.x * ppu, window.y - r.top() * ppu, r.right() * ppu, window.y - r.y * ppu};
    };
    const Box a = box(card()), b = box(*card().findChild("Retry Panel/Retry Button"));
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
  }
  // A stretch of the world around `p`, where it is drawn in this window.
  Box worldBox(platform::Vec2 window, platform::Vec3 p, float left, float right, float below, float above) {
    const auto* camera = w.find("Follow Camera")->getComponent<platform::VirtualCamera>();
    const platform::sdl::WorldView view = platform::sdl::cameraView(
        camera, smoother, platform::sdl::letterboxRect(static_cast<int>(window.x), static_cast<int>(window.y)));
    const platform::Vec2 a = view.toPixels({p.x - left, p.y + above}), b = view.toPixels({p.x + right, p.y - below});
    return {a.x, a.y, b.x, b.y};
  }
  // The runner lying where it fell, a body length either way.
  Box runnerBox(platform::Vec2 window) { return worldBox(window, w.player().position(), 1.2f, 1.2f, 0.3f, 1.4f); }

  PlayerTestWorld w;
  platform::sdl::MotionSmoother smoother{*w.engine};
  platform::Vec3 diedAt;
};

TEST_P(RetryCardTest, AFallIntoAPitStaysInSight) {
  play("", {{20, 0, 32}});  // the ground ends at x = 36
  untilTheCardRests();
  EXPECT_FALSE(cardBox(window()).overlaps(runnerBox(window())));
}

TEST_P(RetryCardTest, ARunnerHitByAnEnemyAndTheEnemyStayInSight) {
  play(R"({"name": "Walker", "template": "Enemy-Walker", "position": [30, 1]},)", {{20, 0, 32}, {52, 0, 32}});
  const platform::Vec3 killer = w.find("Walker")->position();
  EXPECT_LT(std::abs(killer.x - diedAt.x), 2.0f) << "the walker met the runner";
  untilTheCardRests();
  const Box card = cardBox(window());
  EXPECT_FALSE(card.overlaps(runnerBox(window())));
  EXPECT_FALSE(card.overlaps(worldBox(window(), killer, 1, 1, 1.2f, 0.5f))) << "where the walker hit";
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, RetryCardTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.size.x)) + "x" +
                                                       std::to_string(static_cast<int>(info.param.size.y)); });

}  // namespace
