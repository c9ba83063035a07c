// The assist speed: the game clock at a share of its speed, the setting on the device, the settings
// window's buttons and the ghost switch, and a practice run played at 70 %.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/AssistSpeed.h"
#include "game/RunMode.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/UIImage.h"
#include "progress/GhostSetting.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"
#include "ui/MenuWorld.h"

using game::AssistSpeed;
using game::RunMode;
using testing_support::quoted;
using testing_support::runLeapway;
using testing_support::TempDir;

namespace {

// The clock multiplies real frame time by both the assist share and the game's own time scale. At
// 0.7 a frame of 1/60 s gives a delta of 0.7/60 s, while timeScale() still reads 1, so code that
// sets the time scale and reads it back gets the value it set.
TEST(AssistClock, RunsScaledTimeAtItsShareAndKeepsTheGamesOwnTimeScaleAndStep) {
  platform::Clock clock;
  int told = 0;
  clock.onTimeScaleChange([&] { ++told; });
  clock.setAssist(0.7f);
  EXPECT_EQ(told, 1) << "coasting components catch up on a new assist as on a new time scale";
  clock.beginFrame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.7f / 60.0f);
  EXPECT_DOUBLE_EQ(clock.time(), 0.7f / 60.0);
  EXPECT_EQ(clock.timeScale(), 1) << "the rules read the time scale they set";
  // Only 0.7 of a step's time has gathered after one frame. Slower play therefore comes from steps
  // falling due less often, not from shorter steps, which is what lets a run at 70 % take the same
  // steps as one at full speed.
  EXPECT_FALSE(clock.physicsStepDue()) << "a step is still 1/60 s of game time";
  // A time scale of 0 stops the clock whatever the assist share is, because the two are
  // multiplied.
  clock.setTimeScale(0);
  clock.beginFrame(1.0 / 60.0);
  EXPECT_EQ(clock.deltaTime(), 0);
  // The share has to lie above 0 and at most 1. It is still 0.7 when the first bad value arrives,
  // so reading 1 afterwards shows that a bad share falls back to full speed instead of leaving the
  // old one in place.
  for (float bad : {0.0f, -1.0f, 1.5f}) {
    clock.setAssist(bad);
    EXPECT_EQ(clock.assist(), 1) << bad;
  }
}

TEST(AssistSpeed, IsStoredAppliedAtOnceAndMarksTheRunForGood) {
  menu_test::MenuWorld w;
  w.openMenu();
  RunMode::start(RunMode::mainGame());
  AssistSpeed::Set(85);
  EXPECT_EQ(w.engine->prefs().GetInt(AssistSpeed::key), 85);
  EXPECT_FLOAT_EQ(w.engine->clock().assist(), 0.85f);
  AssistSpeed::Set(100);
  EXPECT_EQ(w.engine->clock().assist(), 1);
  EXPECT_TRUE(RunMode::current().assisted()) << "back at full speed, the run stays assisted";
  EXPECT_FALSE(RunMode::current().takesRecords());
  // The speed is already back at 100 here. The new game starts unmarked for that reason; one
  // started while the setting is below 100 is marked from its first moment.
  RunMode::start(RunMode::mainGame());
  EXPECT_FALSE(RunMode::current().assisted()) << "the next game starts at full speed";
  // Only 100, 85 and 70 are accepted. Any other percentage leaves a line in the log, and the
  // setting still reads 100.
  AssistSpeed::Set(50);
  EXPECT_EQ(AssistSpeed::percent(), 100);
  EXPECT_FALSE(w.engine->log().linesStartingWith("The assist speed is 100, 85 or 70 %, not 50 %").empty());
}

TEST(AssistSpeed, TheStoredSettingIsAppliedAtStartAndABadOneReadsAsFullSpeed) {
  for (const auto& [stored, percent] : {std::pair{70, 70}, std::pair{60, 100}}) {
    menu_test::MenuWorld w;
    // The preference has to be in the store before the menu opens, since this test is about the
    // value picked up at start. A stored 60 is not one of the offered speeds and reads as 100, so
    // the clock's share is 1 and the run is not marked.
    w.engine->prefs().SetInt(AssistSpeed::key, stored);
    w.openMenu();
    EXPECT_EQ(AssistSpeed::percent(), percent) << stored;
    EXPECT_FLOAT_EQ(w.engine->clock().assist(), percent / 100.0f) << stored;
    EXPECT_EQ(RunMode::current().assisted(), percent < 100) << "a game started from the menu at " << stored;
  }
}

TEST(AssistSettings, TheButtonsSetTheSpeedAndLightTheChosenOneAndTheGhostSwitchesOffAndOn) {
  menu_test::MenuWorld w;
  w.openMenu();
  w.click("SettingsButton");
  w.frames(1);
  const auto color = [&](const char* button) { return w.component<platform::UIImage>(button).color; };
  // With nothing stored the speed is 100, so this button carries the colour of the chosen one. It
  // is the reference for the comparisons below, which look at the green channel alone.
  const platform::Color chosen = color("Speed 100");
  EXPECT_NE(color("Speed 70").g, chosen.g);
  w.click("Speed 70");
  EXPECT_EQ(AssistSpeed::percent(), 70);
  EXPECT_EQ(color("Speed 70").g, chosen.g);
  EXPECT_NE(color("Speed 100").g, chosen.g);
  EXPECT_EQ(w.text("Ghost Button Text"), "Ghost: On");
  w.click("Ghost Button");
  EXPECT_EQ(w.text("Ghost Button Text"), "Ghost: Off");
  EXPECT_FALSE(game::GhostSetting::enabled(w.engine->prefs()));
  w.click("Ghost Button");
  EXPECT_TRUE(game::GhostSetting::enabled(w.engine->prefs()));
}

// The play-through of level 1 moved to the frames where the same physics steps come at 70 %.
std::filesystem::path inputAt70(const TempDir& dir) {
  // Each event's frame number is read as the physics step it has to meet, and is replaced by the
  // first frame by which that many steps have come due at 70 %. Step 1 moves to frame 2 (0.7 * 2 =
  // 1.4) and step 7 to frame 10 (0.7 * 10 = 7, while frame 9 reaches only 6.3). The small addend
  // keeps a product that rounds to just under a whole number from being floored one step short.
  auto events = nlohmann::json::parse(testing_support::readFile(LEAPWAY_TEST_FIXTURES "/level1-complete.json"));
  for (auto& e : events) {
    const int step = e["frame"];
    int frame = 1;
    while (std::floor(0.7 * frame + 1e-7) < step) ++frame;
    e["frame"] = frame;
  }
  return dir.write("at70.json", events.dump());
}

TEST(AssistSpeed, APracticeAt70IsMarkedKeepsItsOwnBestsAndShowsTheFactorInTheTrace) {
  TempDir dir;
  dir.write("data/prefs.json", R"({"version": 1, "ints": {"assist": 70, "highlvl": 1}})");
  const auto trace = dir.path() / "t.jsonl";
  auto r = runLeapway("--headless --practice Level-1 --frames 3600 --seed 2 --input " + quoted(inputAt70(dir)) + " --data-dir " +
                      quoted(dir.path() / "data") + " --trace " + quoted(trace) + " --watch 'Assist Tag Text' --watch 'Tally Assist'");
  ASSERT_EQ(r.status, 0) << r.output;
  const auto t = testing_support::Trace::read(trace.string());
  const auto& last = t.frames.back();
  ASSERT_TRUE(last["LevelManager"]["endShown"].get<bool>()) << "the moved presses finish the level at 70 %";
  EXPECT_EQ(last["run"]["assist"], 0.7);
  EXPECT_EQ(last["run"]["assisted"], true);
  // 3600 frames are 60 s of real time and 42 s of game time.
  EXPECT_NEAR(last["time"].get<double>(), 3600 * 0.7 / 60, 1e-6);
  EXPECT_EQ(last["watch"]["Assist Tag Text"]["text"], "ASSIST 70 %");
  EXPECT_EQ(last["watch"]["Tally Assist"]["active"], true);
  const auto prefs = nlohmann::json::parse(testing_support::readFile(dir.path() / "data/prefs.json"));
  // Without this check the next comparison could pass on two zeros.
  EXPECT_GT(last["Player"]["numOfCoins"].get<int>(), 0);
  EXPECT_EQ(prefs["ints"]["level1AssistCoins"], last["Player"]["numOfCoins"]) << "the coins of this run";
  EXPECT_FALSE(prefs["ints"].contains("level1Coins")) << "a run below full speed keeps the assisted best only";
  EXPECT_FALSE(prefs["ints"].contains("highscore"));

  // The run kept as the level's ghost says its speed, and played again it is the same run.
  const auto ghost = dir.path() / "data/ghost-Level-1.json";
  EXPECT_EQ(nlohmann::json::parse(testing_support::readFile(ghost))["assist"], 70);
  const auto replayed = dir.path() / "replayed.jsonl";
  // No speed, level or seed is passed here, so a replay that matches the first run shows that the
  // recording brings along what it needs to run at 70 %.
  r = runLeapway("--headless --input " + quoted(ghost) + " --trace " + quoted(replayed));
  ASSERT_EQ(r.status, 0) << r.output;
  const auto again = testing_support::Trace::read(replayed.string());
  // An empty trace would let the loop below pass without comparing a single frame.
  ASSERT_FALSE(again.frames.empty());
  for (std::size_t i = 0; i < again.frames.size(); ++i) ASSERT_EQ(again.frames[i]["player"], t.frames[i]["player"]) << i + 1;
}

}  // namespace
