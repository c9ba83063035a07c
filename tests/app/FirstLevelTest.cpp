// Level-1 teaches by its layout: its first three ponds are cleared by a plain one-frame tap pressed
// anywhere in a generous window, the first pond that only a held jump clears comes after a sign saying
// so, the first enemy stands on open ground where a tap lands on it, and the level checker's tightest
// jump leaves ten frames or more to press in.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::readFile;
using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

constexpr double kRunPerFrame = 9.0 / 60;  // the runner's speed, units a frame

nlohmann::json firstLevel() { return nlohmann::json::parse(readFile(LEAPWAY_SOURCE_DIR "/content/scenes/Level-1.json")); }

const nlohmann::json& object(const nlohmann::json& level, const std::string& name) {
  for (const auto& o : level["objects"])
    if (o["name"] == name) return o;
  throw std::runtime_error("Level-1 has no " + name);
}

double x(const nlohmann::json& o) { return o["position"][0].get<double>(); }
// Where the runner reaches a pond's near edge, counted in frames from the start.
int edgeFrame(const nlohmann::json& pond) {
  return static_cast<int>(std::floor((x(pond) - pond["scale"][0].get<double>() / 2) / kRunPerFrame));
}

struct Tap {
  int frame;
  int hold = 1;
};

// The run with these presses: the frame the runner died (0 if it did not) and the trace.
std::pair<int, Trace> play(const std::vector<Tap>& taps, int frames) {
  TempDir dir;
  std::string events;
  for (const Tap& t : taps)
    events += (events.empty() ? "" : ",") + std::string("{\"frame\": ") + std::to_string(t.frame) +
              ", \"button\": \"Jump\", \"state\": \"down\"}, {\"frame\": " + std::to_string(t.frame + t.hold) +
              ", \"button\": \"Jump\", \"state\": \"up\"}";
  const auto input = dir.write("in.json", "[" + events + "]");
  const auto trace = (dir.path() / "t.jsonl").string();
  const auto r = runLeapway("--headless --scene Level-1 --seed 1 --frames " + std::to_string(frames) + " --input '" +
                            input.string() + "' --trace '" + trace + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  Trace t = Trace::read(trace);
  return {t.firstFrame([](auto& f) { return f["Player"]["isDead"].template get<bool>(); }), std::move(t)};
}

TEST(FirstLevel, ItsFirstThreePondsTakeAPlainTapAnywhereInAFifthOfASecond) {
  const auto level = firstLevel();
  std::vector<Tap> cleared;
  for (const char* name : {"First Pond 1", "First Pond 2", "First Pond 3"}) {
    const int edge = edgeFrame(object(level, name));
    for (int press = edge - 8; press <= edge + 3; ++press) {  // 12 frames
      std::vector<Tap> taps = cleared;
      taps.push_back({press});
      EXPECT_EQ(play(taps, edge + 60).first, 0) << name << ": a tap at frame " << press << ", " << edge - press << " before the edge";
    }
    cleared.push_back({edge - 3});
  }
}

TEST(FirstLevel, TheFirstPondOnlyAHeldJumpClearsComesAfterASignSayingSo) {
  const auto level = firstLevel();
  const auto& pond = object(level, "Hold Pond");
  const int edge = edgeFrame(pond);
  std::vector<Tap> taps;
  for (const char* name : {"First Pond 1", "First Pond 2", "First Pond 3"}) taps.push_back({edgeFrame(object(level, name)) - 3});
  std::vector<Tap> tapped = taps, held = taps;
  tapped.push_back({edge - 3});
  held.push_back({edge - 6, 30});
  EXPECT_GT(play(tapped, edge + 60).first, 0) << "a tap does not clear it";
  EXPECT_EQ(play(held, edge + 60).first, 0) << "a held jump does";
  const double sign = x(object(level, "Hold Sign"));
  const double firstHoldPond = x(pond) - pond["scale"][0].get<double>() / 2;
  EXPECT_LT(sign, firstHoldPond - 8) << "read before the pond comes";
  EXPECT_GT(sign, x(object(level, "First Pond 3"))) << "after the ponds a tap clears";
  EXPECT_LT(x(object(level, "Tap Sign")), x(object(level, "First Pond 1")));
}

TEST(FirstLevel, TheFirstEnemyIsStompedByATapInAWideWindowAfterItsSign) {
  const auto level = firstLevel();
  const double walker = x(object(level, "First Walker"));
  EXPECT_LT(x(object(level, "Stomp Sign")), walker - 8);
  std::vector<Tap> taps;
  for (const char* name : {"First Pond 1", "First Pond 2", "First Pond 3"}) taps.push_back({edgeFrame(object(level, name)) - 3});
  taps.push_back({edgeFrame(object(level, "Hold Pond")) - 6, 30});
  // Where a tap lands on the walker as it comes: count the presses in the stretch before it that do.
  int stomps = 0;
  const int near = static_cast<int>((walker - 4) / kRunPerFrame);
  for (int press = near; press < near + 30; ++press) {
    std::vector<Tap> t = taps;
    t.push_back({press});
    const auto [died, trace] = play(t, near + 60);
    bool stomped = false;
    for (const auto& e : trace.frames.back()["enemies"]) stomped = stomped || e["isDead"].get<bool>();
    if (!died && stomped) ++stomps;
  }
  EXPECT_GE(stomps, 10) << "a sixth of a second to press in, or more";
}

TEST(FirstLevel, TheCheckersTightestJumpLeavesTenFramesOrMoreToPressIn) {
  const auto r = runLeapway("--check-level Level-1");
  ASSERT_EQ(r.status, 0) << r.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(tightest jump at x [0-9.]+: (\d+)\+? frames earlier, (\d+)\+? later)"))) << r.output;
  EXPECT_GE(std::stoi(m[1]) + std::stoi(m[2]) + 1, 10) << r.output;
}

}  // namespace
