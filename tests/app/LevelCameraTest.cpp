// Every level's camera with a runner that never jumps: it falls into the level's first pit (or meets
// its first enemy), and the camera keeps it in the band around the view's middle until it dies. The
// levels played through are checked the same way in HeadlessLevelTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/CameraBand.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

std::vector<std::string> levelScenes() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(LEAPWAY_SOURCE_DIR "/content/scenes")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("Level-", 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class LevelCamera : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelCamera, ARunnerThatNeverJumpsStaysInTheBandUntilItDies) {
  TempDir dir;
  const auto input = dir.write("none.json", "[]").string();
  const auto trace = (dir.path() / "t.jsonl").string();
  const auto r = runLeapway("--headless --scene " + GetParam() + " --frames 600 --seed 3 --input '" + input +
                            "' --trace '" + trace + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  EXPECT_GT(t.firstFrame([](const auto& f) { return f["Player"]["isDead"].template get<bool>(); }), 0)
      << "the runner died on its way";
  EXPECT_EQ(testing_support::framesOutOfTheBand(t), std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelCamera, ::testing::ValuesIn(levelScenes()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
