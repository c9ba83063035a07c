// Recordings: what a run was fed, written with its seed and scene, plays the same game again.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

using testing_support::quoted;
using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::readFile;

namespace {


TEST(Recording, AScriptedRunRecordedAndReplayedGivesTheSameTrace) {
  TempDir dir;
  const auto recording = dir.path() / "run.json";
  auto r = runLeapway("--headless --scene Level-1 --frames 400 --seed 3 --input '" LEAPWAY_TEST_FIXTURES
                      "/level1-complete.json' --trace " + quoted(dir.path() / "played.jsonl") + " --record " + quoted(recording));
  ASSERT_EQ(r.status, 0) << r.output;
  const auto header = nlohmann::json::parse(readFile(recording));
  EXPECT_EQ(header["scene"], "Level-1");
  EXPECT_EQ(header["seed"], 3);
  EXPECT_EQ(header["frames"], 400);
  const auto played = nlohmann::json::parse(readFile(LEAPWAY_TEST_FIXTURES "/level1-complete.json"));
  const auto inFirst400 = std::count_if(played.begin(), played.end(), [](const auto& e) { return e["frame"].template get<int>() <= 400; });
  EXPECT_EQ(header["events"].size(), static_cast<std::size_t>(inFirst400)) << "the presses and releases of the first 400 frames";

  // Scene, seed and frames come from the recording.
  r = runLeapway("--headless --input " + quoted(recording) + " --trace " + quoted(dir.path() / "replayed.jsonl"));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string trace = readFile(dir.path() / "played.jsonl");
  EXPECT_NE(trace.find("\"frame\":400"), std::string::npos);
  EXPECT_EQ(trace, readFile(dir.path() / "replayed.jsonl"));
}

TEST(Recording, APracticeRunIsRecordedAsPracticeAndReplaysAsOne) {
  TempDir dir;
  const auto recording = dir.path() / "practice.json";
  auto r = runLeapway("--headless --practice Level-2 --frames 300 --seed 5 --trace " + quoted(dir.path() / "played.jsonl") +
                      " --record " + quoted(recording));
  ASSERT_EQ(r.status, 0) << r.output;
  const auto header = nlohmann::json::parse(readFile(recording));
  EXPECT_EQ(header["scene"], "Level-2");
  EXPECT_EQ(header["practice"], true);
  r = runLeapway("--headless --input " + quoted(recording) + " --trace " + quoted(dir.path() / "replayed.jsonl"));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string trace = readFile(dir.path() / "played.jsonl");
  EXPECT_NE(trace.find("\"practice\":true"), std::string::npos);
  EXPECT_EQ(trace, readFile(dir.path() / "replayed.jsonl"));
}

// The window closes (as it does when the player closes it) after a few seconds of real time: enough for a
// second of frames also where a busy machine takes seconds to start the unoptimised game.
TEST(Recording, AWindowedRunClosedMidLevelReplaysTheSameInTheWindowAndWithout) {
  TempDir dir;
  const auto recording = dir.path() / "window.json";
  auto r = runLeapway("--scene Level-1 --data-dir " + quoted(dir.path() / "data") + " --record " + quoted(recording) +
                          " --trace " + quoted(dir.path() / "window.jsonl"),
                      0, "timeout --preserve-status -s TERM 6 ");
  ASSERT_EQ(r.status, 0) << r.output;
  const auto header = nlohmann::json::parse(readFile(recording));
  EXPECT_GT(header["frames"].get<int>(), 60) << "real time, a frame every 1/60 s";
  const std::string inWindow = readFile(dir.path() / "window.jsonl");

  r = runLeapway("--headless --input " + quoted(recording) + " --trace " + quoted(dir.path() / "headless.jsonl"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(inWindow, readFile(dir.path() / "headless.jsonl"));

  // Watched in the window, the recording plays to its end and waits there to be closed.
  const int seconds = header["frames"].get<int>() / 60 + 6;
  r = runLeapway("--replay " + quoted(recording) + " --trace " + quoted(dir.path() / "replay.jsonl"),
                 0, "timeout --preserve-status -s TERM " + std::to_string(seconds) + " ");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(inWindow, readFile(dir.path() / "replay.jsonl"));
}

}  // namespace
