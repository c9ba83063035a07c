// Enemies: waking, the meeting speed, stomps and hurts, being passed and the retry.
#include <gtest/gtest.h>

#include "level/EnemyController.h"
#include "level/EnemyManager.h"
#include "level/EnemyTriggers.h"
#include "level/LevelTestContent.h"
#include "level/WakeSchedule.h"
#include "player/PlayerShadowController.h"

using game::EnemyController;
using game::LevelManager;
using game::Player;
using game::PlayerMovement;
using namespace testing_support;

namespace {

class EnemyTest : public ::testing::Test {
 protected:
  // The runner on long flat ground from x = 60, the level started, and one enemy placed at `enemyAt`.
  void start(platform::Vec3 enemyAt, const std::string& enemyFields = "", bool stompFirst = true, float playerX = 60) {
    w.useGameContent();
    w.templ("TestEnemy", enemyTemplate("TestEnemy", stompFirst, enemyFields));
    LevelScene s;
    s.playerX = playerX;
    s.startX = playerX - 1;
    s.endX = 400;
    s.grounds = grounds;
    s.extraObjects = fmt::format(R"({{"name": "Enemies", "components": [{{"type": "EnemyManager"}}]}},
        {{"name": "Foe", "template": "TestEnemy", "position": [{}, {}]}},)",
                                 enemyAt.x, enemyAt.y);
    w.start(s);
    w.frames(1);
  }
  EnemyController& enemy() { return *w.find("Foe")->getComponent<EnemyController>(); }
  std::vector<LevelScene::Ground> grounds = {{64, 0, 32}, {96, 0, 32}, {128, 0, 32}, {160, 0, 32}};  // x 48 to 176
  PlayerTestWorld w;
};

TEST_F(EnemyTest, PlacedAt100ItStartsAt108WakesWhenThePlayerReaches88AndMeetsItAt100) {
  start({100, 6});  // high above the runner, so the two never touch
  EXPECT_FLOAT_EQ(enemy().gameObject().position().x, 108);
  EXPECT_FLOAT_EQ(enemy().triggerDistance, 20);
  float wokeAt = 0;
  while (!enemy().enemyTriggered && w.x() < 120) {
    w.frames(1);
    wokeAt = w.x();
  }
  EXPECT_GE(wokeAt, 88);
  EXPECT_LT(wokeAt, 88.2f);
  while (w.x() < 100) w.frames(1);
  EXPECT_NEAR(enemy().gameObject().position().x, w.x(), 0.15f) << "they meet at x = 100";
  EXPECT_NEAR(enemy().step, 9.0f * 8 / (100 - wokeAt), 0.01f) << "the meeting speed";
}

TEST_F(EnemyTest, AWaitingEnemyIsOutOfTheFrameTicksUntilTheRunnerNearsItsWakingPoint) {
  start({100, 6});  // wakes with the runner at 88
  EXPECT_TRUE(enemy().updatesPaused()) << "the runner at 60 is far from it";
  while (enemy().updatesPaused() && w.x() < 120) w.frames(1);
  EXPECT_FALSE(enemy().enemyTriggered);
  EXPECT_GE(w.x(), 88 - game::WakeSchedule::kMargin);
  float before = w.x();
  while (!enemy().enemyTriggered && w.x() < 120) {
    before = w.x();
    w.frames(1);
  }
  EXPECT_LT(before, 88);
  EXPECT_GE(w.x(), 88) << "it woke in the first frame past its waking point";
}

TEST_F(EnemyTest, TheDevelopersJumpToTheEndWakesTheEnemiesOnTheWayInThatFrame) {
  start({100, 6});
  ASSERT_TRUE(enemy().updatesPaused());
  Player::devMode = true;
  w.frame([](platform::Input& in) { in.pressKey(platform::keys::T); });
  EXPECT_GT(w.x(), 300);
  EXPECT_TRUE(enemy().enemyTriggered) << "it asked after the runner moved, in its place among the frame ticks";
}

TEST_F(EnemyTest, AConfiguredTriggerDistanceSetsTheStartOffsetToHalfOfIt) {
  start({100, 6}, R"("triggerDistance": 20, "spawnDistance": 3)");
  EXPECT_FLOAT_EQ(enemy().spawnDistance, 10);
  EXPECT_FLOAT_EQ(enemy().gameObject().position().x, 110);
}

// The runner dropped onto an enemy so that its stomp zone and its hurt zone both begin to touch the
// runner in the same physics step.
void dropOnto(PlayerTestWorld& w, platform::GameObject& enemy) {
  w.player().setPosition(enemy.position() + platform::Vec3{0, -0.2f, 0});
  w.frames(1);
}

TEST_F(EnemyTest, AStompReportedFirstSparesTheRunner) {
  start({100, 1.2f}, R"("shouldMove": false)", /*stompFirst=*/true);
  dropOnto(w, enemy().gameObject());
  EXPECT_TRUE(enemy().isDead);
  EXPECT_EQ(enemy().anim->currentName(), "002_attacked");
  EXPECT_FALSE(Player::isDead);
  EXPECT_EQ(Player::numOfLives, 3);
  EXPECT_FALSE(enemy().hurtPlayerTrigger->canHurt);
}

TEST_F(EnemyTest, AHurtReportedFirstKillsTheRunnerAndTheStompThenDoesNothingButTheHop) {
  start({100, 1.2f}, R"("shouldMove": false)", /*stompFirst=*/false);
  dropOnto(w, enemy().gameObject());
  EXPECT_TRUE(Player::isDead);
  EXPECT_FALSE(enemy().isDead) << "the stomp came after the player's death";
  EXPECT_TRUE(PlayerMovement::killedEnemy) << "the hop flag is set all the same";
}

TEST_F(EnemyTest, AStompWhileThePlayerIsDeadLeavesTheEnemyAliveButSetsTheHop) {
  start({100, 1.2f}, R"("shouldMove": false)");
  Player::Die(w.player().position() + platform::Vec3{0, 5, 0});
  ASSERT_TRUE(Player::isDead);
  auto& stomp = *w.find("Foe")->findChild("Stomp");
  w.player().setPosition(stomp.position());
  w.frames(1);
  EXPECT_FALSE(enemy().isDead);
  EXPECT_TRUE(PlayerMovement::killedEnemy);
}

TEST_F(EnemyTest, APassedEnemyIsSwitchedOffAndTheRetryBringsItBackWaiting) {
  start({100, 6});
  while (!enemy().passedPlayer && w.x() < 140) w.frames(1);
  ASSERT_TRUE(enemy().passedPlayer);
  EXPECT_LT(enemy().gameObject().position().x - w.x(), -10);
  EXPECT_FALSE(w.find("Foe")->findChild("Visual")->activeSelf());
  EXPECT_FALSE(enemy().audio->enabled());
  const float x = enemy().gameObject().position().x;
  w.frames(10);
  EXPECT_EQ(enemy().gameObject().position().x, x) << "a passed enemy stays still";

  game::EnemyManager::getInstance()->ResetEnemies();
  EXPECT_TRUE(w.find("Foe")->findChild("Visual")->activeSelf());
  EXPECT_TRUE(enemy().audio->enabled());
  EXPECT_FALSE(enemy().enemyTriggered);
  EXPECT_FALSE(enemy().passedPlayer);
  EXPECT_EQ(enemy().gameObject().position(), enemy().startPos);
  w.frames(2);
  EXPECT_TRUE(enemy().enemyTriggered) << "the runner is past its waking point";
  EXPECT_NE(enemy().gameObject().position(), enemy().startPos) << "woken again, it moves in the physics step";
  LevelManager::playerCont->Reset();  // the runner's own retry puts the level's enemies back too
  EXPECT_FALSE(enemy().enemyTriggered);
  EXPECT_EQ(enemy().gameObject().position(), enemy().startPos);
}

TEST_F(EnemyTest, AnEnemyStompedAfterWakingSinksAndLeavesTheFrameTicksWhereItLands) {
  start({100, 6});
  while (!enemy().enemyTriggered && w.x() < 120) w.frames(1);
  w.frames(1);
  EXPECT_TRUE(enemy().updatesPaused()) << "awake and alive, its frame tick has nothing to do";
  const float y = enemy().gameObject().position().y;
  dropOnto(w, enemy().gameObject());  // the stomp comes in the physics step, before the frame tick
  ASSERT_TRUE(enemy().isDead);
  EXPECT_FLOAT_EQ(enemy().gameObject().position().y, y - 2 * w.engine->clock().fixedDeltaTime())
      << "dead in the air, it sinks in that same frame";
  for (int i = 0; i < 400 && !enemy().m_Grounded; ++i) w.frames(1);
  ASSERT_TRUE(enemy().m_Grounded);
  EXPECT_FLOAT_EQ(enemy().gameObject().position().y, 0);
  EXPECT_TRUE(enemy().updatesPaused()) << "on the ground it sinks no further";
}

// A dead enemy lying still finds what it found while nothing it stands on or hangs from moves; its
// ground taken away, or the enemy lifted, it looks again in that very step.
TEST_F(EnemyTest, ADeadEnemyLyingStillLooksForGroundAgainWhenItsGroundGoesOrItIsMoved) {
  start({100, 3}, R"("shouldMove": false)");  // over Ground 1, from 80 to 112
  w.find("Foe")->findChild("Feet")->setLocalPosition({0, 0, 0});  // where it lands its probe stays on the ground
  enemy().Die();
  const auto y = [&] { return enemy().gameObject().position().y; };
  const auto land = [&] {
    for (int i = 0; i < 200 && !enemy().m_Grounded; ++i) w.frames(1);
    ASSERT_TRUE(enemy().m_Grounded);
    EXPECT_FLOAT_EQ(y(), 0);
  };
  land();
  w.frames(5);
  EXPECT_TRUE(enemy().m_Grounded);

  platform::GameObject& ground = *w.find("Ground 1");
  ground.setActive(false);
  w.frames(1);
  EXPECT_FALSE(enemy().m_Grounded) << "its ground gone, it sinks";
  EXPECT_LT(y(), 0);
  ground.setActive(true);
  land();

  const platform::Vec3 at = enemy().gameObject().position();
  enemy().gameObject().setPosition({at.x, 2, at.z});
  w.frames(1);
  EXPECT_FALSE(enemy().m_Grounded) << "lifted, it finds nothing under it";
  land();
}

// A flyer waiting in the air keeps its shadow as it was, yet the shadow still answers the ground
// going and coming back under it, and the flyer being moved: its own shadow, and one a level builder
// put apart from it.
TEST(EnemyShadowTest, AWaitingFlyersShadowFollowsTheGroundAndTheFlyer) {
  PlayerTestWorld w;
  w.useGameContent();
  LevelScene s;
  s.playerX = 60;
  s.startX = 59;
  s.endX = 400;
  s.grounds = {{64, 0, 32}, {96, 0, 32}, {128, 0, 32}};
  s.extraObjects = R"({"name": "Enemies", "components": [{"type": "EnemyManager"}]},
      {"name": "Flyer", "template": "Enemy-Flyer", "position": [100, 2]},
      {"name": "Apart", "components": [{"type": "PlayerShadowController", "player": "Flyer", "maxScale": 1,
        "useRaycast": true, "whatIsGround": ["Ground"]}]},)";  // the flyer waits at x 105
  w.start(s);
  w.frames(2);
  platform::GameObject& flyer = *w.find("Flyer");
  ASSERT_FALSE(flyer.getComponent<EnemyController>()->enemyTriggered);
  platform::GameObject* shadows[] = {flyer.findChild("Visual/Shadow"), w.find("Apart")};
  const auto expectSizes = [&](float size, const char* when) {
    for (platform::GameObject* shadow : shadows)
      EXPECT_NEAR(shadow->getComponent<game::PlayerShadowController>()->size(), size, 0.01f) << shadow->name() << ", " << when;
  };
  expectSizes(0.5f, "two units above the ground: half its size");

  // Each change comes after a few frames in which nothing moved, as a tick then keeps what it left.
  platform::GameObject& ground = *w.find("Ground 1");
  w.frames(3);
  ground.setActive(false);
  w.frames(1);
  expectSizes(0, "no ground under it within 4 units");
  w.frames(3);
  ground.setActive(true);
  w.frames(1);
  expectSizes(0.5f, "the ground back");

  w.frames(3);
  flyer.setPosition({103, 3, 0});
  w.frames(1);
  expectSizes(0.25f, "three units up");
  for (platform::GameObject* shadow : shadows) EXPECT_FLOAT_EQ(shadow->position().x, 103) << shadow->name();

  w.frames(3);
  shadows[1]->setPosition({90, 5, 0});
  w.frames(1);
  EXPECT_EQ(shadows[1]->position(), platform::Vec3(103, 0.0f, 0)) << "moved away, it goes back under the flyer";
}

// Over a pit it finds no ground: 10 units below the level's lowest ground, out of sight under the
// runner's death line, it stops, its drawing off and out of both ticks, until the retry.
class EnemyOverAPitTest : public EnemyTest, public ::testing::WithParamInterface<float> {};

TEST_P(EnemyOverAPitTest, ADeadEnemyOverAPitStopsTenUnitsBelowTheLowestGroundUntilTheRetry) {
  const float lowest = GetParam();
  if (lowest < 0) grounds.push_back({300, lowest, 4});  // far off, lower than the rest
  start({200, 3}, R"("shouldMove": false, "triggerDistance": 150)");  // past the last ground, awake at once
  const platform::Vec3 startPos = enemy().startPos;
  enemy().Die();
  const auto y = [&] { return enemy().gameObject().position().y; };
  const float sink = 2 * w.engine->clock().fixedDeltaTime();
  for (int i = 0; i < 1200 && y() > lowest - EnemyController::kSinkDepth; ++i) {
    EXPECT_TRUE(w.find("Foe")->findChild("Visual")->activeSelf()) << "still sinking at " << y();
    w.frames(1);
  }
  const float stoppedAt = y();
  EXPECT_LE(stoppedAt, lowest - 10);
  EXPECT_GT(stoppedAt, lowest - 10 - sink);
  EXPECT_FALSE(w.find("Foe")->findChild("Visual")->activeSelf());
  EXPECT_TRUE(enemy().updatesPaused());
  w.frames(30);
  EXPECT_EQ(y(), stoppedAt) << "it sinks no further";
  enemy().Die();  // a second stomp, which nobody can reach down there, changes nothing of that
  w.frames(2);
  EXPECT_EQ(y(), stoppedAt);
  EXPECT_FALSE(w.find("Foe")->findChild("Visual")->activeSelf());

  game::EnemyManager::getInstance()->ResetEnemies();
  EXPECT_TRUE(w.find("Foe")->findChild("Visual")->activeSelf());
  EXPECT_FALSE(enemy().isDead);
  EXPECT_EQ(enemy().gameObject().position(), startPos);
  enemy().Die();
  w.frames(1);
  EXPECT_EQ(y(), startPos.y - sink) << "stomped again after the retry, it sinks again";
}

INSTANTIATE_TEST_SUITE_P(LowestGround, EnemyOverAPitTest, ::testing::Values(0.0f, -3.0f));

TEST_F(EnemyTest, ADeadEnemySinksUntilItLands) {
  start({100, 3}, R"("shouldMove": false)");
  enemy().Die();
  ASSERT_TRUE(enemy().isDead);
  for (int i = 0; i < 200 && !enemy().m_Grounded; ++i) w.frames(1);
  EXPECT_TRUE(enemy().m_Grounded);
  EXPECT_FLOAT_EQ(enemy().gameObject().position().y, 0) << "the landing snaps the enemy onto the ground";
}

// A shooter's shot rolls left for ever; its template has it switched off once it is more than 10 units
// behind the runner, as an enemy is, and a retry puts it back on at its start. Without the field a
// drifting object drifts on.
TEST(ShotTest, AShotIsSwitchedOffTenUnitsBehindTheRunnerAndTheRetrySwitchesItOnAgain) {
  for (const bool off : {true, false}) {
    SCOPED_TRACE(off);
    PlayerTestWorld w;
    LevelScene s;
    s.playerX = 60;
    s.startX = 59;
    s.endX = 400;
    s.grounds = {{64, 0, 32}, {96, 0, 32}, {128, 0, 32}};
    s.extraObjects = fmt::format(R"({{"name": "Shot", "template": "ShooterShot", "position": [90, 6],
        "override": {{"MoveOverTime": {{"offBehindPlayer": {}}}}}}},)",
                                 off);  // high above the runner: it never hits it
    w.start(s);
    platform::GameObject& shot = *w.find("Shot");
    const platform::Vec3 startAt = shot.localPosition();
    w.frames(1);
    const float step = 14.0f / 60;  // the runner's 9 units a second and the shot's 5, each step
    float lastBehind = 0;
    while (shot.activeInHierarchy() && w.x() < 140) {
      lastBehind = shot.position().x - w.x();
      w.frames(1);
    }
    if (off) {
      EXPECT_FALSE(shot.activeInHierarchy());
      EXPECT_GE(lastBehind, -10);
      EXPECT_LT(shot.position().x - w.x(), -10);
      EXPECT_GT(shot.position().x - w.x(), -10 - step - 0.01f) << "off in the step that left it more than 10 behind";
      const float x = shot.position().x;
      w.frames(10);
      EXPECT_EQ(shot.position().x, x) << "off, it rolls no further";
    } else {
      EXPECT_TRUE(shot.activeInHierarchy());
      EXPECT_LT(shot.position().x - w.x(), -30);
    }
    LevelManager::ResetGameEvent.invoke();
    EXPECT_TRUE(shot.activeInHierarchy());
    EXPECT_EQ(shot.localPosition(), startAt);
  }
}

}  // namespace
