// Every level's camera, played headless: a runner that is alive is never outside the band around
// the view's middle, neither on the way through the level nor falling into its first pit.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

constexpr float kHalfViewHeight = 5.5f;  // the follow camera's orthographic size
// The band of the level camera, widened by the shake of a stomp.
constexpr float kBandBottom = 0.2f - 0.02f, kBandTop = 0.8f + 0.02f;

std::vector<std::string> levelScenes() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(LEAPWAY_SOURCE_DIR "/content/scenes")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("Level-", 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LevelCamera, AnAliveRunnerStaysInTheBandOfEveryLevel) {
  TempDir dir;
  const auto noInput = dir.write("none.json", "[]").string();
  for (const std::string& scene : levelScenes()) {
    // Without a jump the runner falls into the level's first pit; with the level's own input it
    // plays the level through.
    std::vector<std::pair<std::string, int>> inputs{{noInput, 400}};
    const std::string played = std::string(LEAPWAY_TEST_FIXTURES) + "/level" + scene.substr(6) + "-complete.json";
    if (std::filesystem::exists(played)) inputs.emplace_back(played, 1400);
    for (const auto& [input, frames] : inputs) {
      const auto trace = (dir.path() / "t.jsonl").string();
      const auto r = runLeapway("--headless --scene " + scene + " --frames " + std::to_string(frames) +
                                " --seed 3 --input '" + input + "' --trace '" + trace + "'");
      ASSERT_EQ(r.status, 0) << r.output;
      int alive = 0;
      for (const auto& f : Trace::read(trace).frames) {
        if (f["player"].is_null() || f["Player"]["isDead"].get<bool>()) continue;
        ++alive;
        const float feet = f["player"]["position"][1].get<float>();
        const float bottom = f["camera"]["position"][1].get<float>() - kHalfViewHeight;
        const float place = (feet - bottom) / (2 * kHalfViewHeight);
        ASSERT_GE(place, kBandBottom) << scene << " with " << input << ", frame " << f["frame"];
        ASSERT_LE(place, kBandTop) << scene << " with " << input << ", frame " << f["frame"];
      }
      EXPECT_GT(alive, 60) << scene << " with " << input;
    }
  }
}

}  // namespace
