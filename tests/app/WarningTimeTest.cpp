// A player sees what comes in time to answer it, on every screen from 4:3 to 21:9: every enemy and every
// shot is on screen a second or more before it can reach the runner, and the ground shows 1.3 seconds of
// running ahead. Each level's play-through (tests/fixtures) is played headless on a screen of each shape,
// and the times are measured from its trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

constexpr double kHalfViewHeight = 5.5;  // the follow camera's orthographic size
constexpr double kRunSpeed = 9;          // the runner's units per second
constexpr double kEnemyReach = 0.5;      // how far an enemy's drawing reaches out of its place
constexpr double kShotReach = 0.3;

struct ScreenShape {
  const char* window;
  double aspect;
};
constexpr ScreenShape kShapes[] = {{"960x720", 4.0 / 3}, {"1280x720", 16.0 / 9}, {"1680x720", 21.0 / 9}};

// The shot rolls from its shooter at the speed its template gives it.
double shotSpeed() {
  const auto shot = nlohmann::json::parse(testing_support::readFile(LEAPWAY_SOURCE_DIR "/content/templates/ShooterShot.json"));
  for (const auto& c : shot["object"]["components"])
    if (c["type"] == "MoveOverTime") return -c["moveX"].get<double>();
  return 0;
}

struct View {
  double x, y, halfWidth;
  bool shows(double px, double py, double reach) const {
    return std::abs(px - x) <= halfWidth + reach && std::abs(py - y) <= kHalfViewHeight + reach;
  }
};

View viewOf(const nlohmann::json& frame, double aspect) {
  return {frame["camera"]["position"][0].get<double>(), frame["camera"]["position"][1].get<double>(), kHalfViewHeight * aspect};
}

bool running(const nlohmann::json& f) {
  return f["LevelManager"]["levelStarted"].get<bool>() && !f["LevelManager"]["levelComplete"].get<bool>() &&
         !f["Player"]["isDead"].get<bool>();
}

double runnerX(const nlohmann::json& f) { return f["player"]["position"][0].get<double>(); }

// Seconds of running ahead that the view shows, at the least, while the runner runs.
double leastGroundAhead(const Trace& t, double aspect) {
  double least = 1e9;
  for (const auto& f : t.frames)
    if (running(f)) least = std::min(least, (viewOf(f, aspect).x + kHalfViewHeight * aspect - runnerX(f)) / kRunSpeed);
  return least;
}

struct Warning {
  std::string what;
  double x;
  double seconds;
};

// For each enemy the runner meets (it touches it, stomps it, or runs past it): how long before that it
// first showed.
std::vector<Warning> enemyWarnings(const Trace& t, double aspect) {
  std::vector<Warning> out;
  for (std::size_t i = 0; i < t.frames.front()["enemies"].size(); ++i) {
    int seen = 0;
    for (const auto& f : t.frames) {
      const auto& e = f["enemies"][i];
      const double x = e["position"][0], y = e["position"][1];
      if (!seen && viewOf(f, aspect).shows(x, y, kEnemyReach)) seen = f["frame"];
      if (running(f) && (e["isDead"].get<bool>() || x - runnerX(f) < 0.8)) {
        out.push_back({e["name"], x, seen ? (f["frame"].get<int>() - seen) / 60.0 : 0.0});
        break;
      }
    }
  }
  return out;
}

// For each shooter's shot: it leaves the barrel (half a unit ahead of the shooter, low over the ground)
// as the shooter wakes, and rolls at the template's speed until it meets the runner.
std::vector<Warning> shotWarnings(const Trace& t, double aspect) {
  std::vector<Warning> out;
  const double speed = shotSpeed();
  for (std::size_t i = 0; i < t.frames.front()["enemies"].size(); ++i) {
    if (t.frames.front()["enemies"][i]["name"] != "Enemy-Shooter") continue;
    int fired = 0, seen = 0;
    double x0 = 0, y = 0;
    for (const auto& f : t.frames) {
      const auto& e = f["enemies"][i];
      if (!fired) {
        if (!e["enemyTriggered"].get<bool>()) continue;
        fired = f["frame"];
        x0 = e["position"][0].get<double>() - 0.55;
        y = e["position"][1].get<double>() - 0.72;
      }
      const double x = x0 - speed * (f["frame"].get<int>() - fired) / 60.0;
      if (!seen && viewOf(f, aspect).shows(x, y, kShotReach)) seen = f["frame"];
      if (running(f) && x - runnerX(f) < 0.6) {
        out.push_back({"shot", x0, seen ? (f["frame"].get<int>() - seen) / 60.0 : 0.0});
        break;
      }
    }
  }
  return out;
}

class WarningTime : public ::testing::TestWithParam<const char*> {};

TEST_P(WarningTime, EnemiesShotsAndGroundShowInTimeOnEveryScreenShape) {
  const std::string level = GetParam();
  for (const ScreenShape& shape : kShapes) {
    SCOPED_TRACE(shape.window);
    TempDir dir;
    const auto trace = (dir.path() / "t.jsonl").string();
    const auto r = runLeapway("--headless --scene Level-" + level + " --frames 2900 --seed 3 --window-size " + shape.window +
                              " --input '" LEAPWAY_TEST_FIXTURES "/level" + level + "-complete.json' --trace '" + trace + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const Trace t = Trace::read(trace);
    ASSERT_TRUE(t.frames.back()["LevelManager"]["levelComplete"].get<bool>()) << "the play-through finishes";
    EXPECT_GE(leastGroundAhead(t, shape.aspect), 1.3);
    auto warnings = enemyWarnings(t, shape.aspect);
    EXPECT_FALSE(warnings.empty());
    for (const Warning& w : shotWarnings(t, shape.aspect)) warnings.push_back(w);
    for (const Warning& w : warnings) EXPECT_GE(w.seconds, 1.0) << w.what << " at x " << w.x;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, WarningTime,
                         ::testing::Values("1", "2", "2b", "3", "4", "4b", "5", "5b", "5c", "6", "7", "8", "8b", "9", "10"));

}  // namespace
