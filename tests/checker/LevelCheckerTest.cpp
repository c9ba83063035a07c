// The level checker on small levels written for it (tests/levels): one that cannot be finished, and
// one that can only with a jump pressed in one of two frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

namespace fs = std::filesystem;

// The game's own templates and settings with the test levels as its scenes.
class LevelChecker : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(content());
    for (const char* part : {"templates", "skeletons", "sounds", "input.json", "settings.json"})
      fs::copy(fs::path(LEAPWAY_CONTENT_DIR) / part, content() / part, fs::copy_options::recursive);
    fs::copy(fs::path(LEAPWAY_SOURCE_DIR) / "tests/levels", content() / "scenes");
  }
  fs::path content() const { return dir.path() / "content"; }
  testing_support::ProgramResult check(const std::string& level) const {
    return runLeapway("--check-level " + level + " --content '" + content().string() + "' --out '" + out().string() + "'");
  }
  fs::path out() const { return dir.path() / "out"; }

  TempDir dir;
};

TEST_F(LevelChecker, AGapWiderThanTheLongestJumpIsNotFinishedThere) {
  const auto r = check("Gap-Too-Wide");
  EXPECT_EQ(r.status, 1) << r.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(^Gap-Too-Wide seed 1: not finished, every attempt ends by x ([0-9.]+): a fall\n$)")))
      << r.output;
  const double x = std::stod(m[1]);
  EXPECT_GT(x, 20.0) << "past the edge of the ground";
  EXPECT_LT(x, 40.0) << "short of the far side of the gap";
  EXPECT_FALSE(fs::exists(out() / "Gap-Too-Wide-seed1.json")) << "no finishing input for a level not finished";
}

TEST_F(LevelChecker, AJumpWithATwoFrameWindowIsFoundAndItsLeewayReported) {
  const auto r = check("Tight-Jump");
  EXPECT_EQ(r.status, 0) << r.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(^Tight-Jump seed 1: finished in (\d+) frames, 1 jumps, coins 0/0, tier 0, )"
                                                        R"(tightest jump at x ([0-9.]+): (\d+) frames earlier, (\d+) later\n$)")))
      << r.output;
  EXPECT_EQ(std::stoi(m[3]) + std::stoi(m[4]), 1) << "two frames to press in: the jump's own and one more";
  EXPECT_NEAR(std::stod(m[2]), 20.0, 0.5) << "it takes off at the edge";

  // The finishing input it wrote plays the level to its end, headless, seed and scene from the file.
  const auto trace = (dir.path() / "t.jsonl").string();
  const auto replay = runLeapway("--headless --content '" + content().string() + "' --input '" +
                                 (out() / "Tight-Jump-seed1.json").string() + "' --trace '" + trace + "'");
  ASSERT_EQ(replay.status, 0) << replay.output;
  const Trace t = Trace::read(trace);
  EXPECT_EQ(t.firstFrame([](auto& f) { return f["LevelManager"]["levelComplete"].template get<bool>(); }), std::stoi(m[1]));
}

// A level finished without a jump: looking for the most coins, the checker jumps for the high coin and
// gives up the one out of reach; the input it writes takes those coins.
TEST_F(LevelChecker, LookingForCoinsItJumpsForTheCoinsItCanReach) {
  auto r = check("High-Coins");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("coins 30/50, tier 0, no jump needed"), std::string::npos) << r.output;

  r = runLeapway("--check-level High-Coins --coins --content '" + content().string() + "' --out '" + out().string() + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(^High-Coins seed 1: most coins found 40/50, tier 0, finished in (\d+) frames, 1 jumps\n$)")))
      << r.output;
  const auto trace = (dir.path() / "t.jsonl").string();
  const auto replay = runLeapway("--headless --content '" + content().string() + "' --input '" +
                                 (out() / "High-Coins-seed1.json").string() + "' --trace '" + trace + "'");
  ASSERT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(Trace::read(trace).frames.back()["Player"]["numOfCoins"], 40);
}

TEST_F(LevelChecker, ANameThatIsNoSceneStopsWithStatus2) {
  const auto r = check("Level-99");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("Level-99"), std::string::npos) << r.output;
}

}  // namespace
