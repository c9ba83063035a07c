// The program's command line: headless runs, the content checker and their errors.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::readFile;

namespace {

TEST(CommandLine, TwoHeadlessRunsWithTheSameSeedAndInputWriteTheSameTrace) {
  TempDir dir;
  // Jump is held from frame 5 to frame 9, so the runs compare more than an idle scene.
  const auto input = dir.write("input.json", R"([{"frame": 5, "button": "Jump", "state": "down"},
                                                 {"frame": 9, "button": "Jump", "state": "up"},
                                                 {"frame": 20, "key": "R", "state": "down"}])");
  for (const char* name : {"a.jsonl", "b.jsonl"}) {
    auto r = runLeapway("--headless --scene Level-1 --frames 120 --seed 9 --input '" + input.string() + "' --trace '" +
                        (dir.path() / name).string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
  }
  const std::string a = readFile(dir.path() / "a.jsonl");
  // Without this, two empty traces would pass as equal.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, readFile(dir.path() / "b.jsonl"));
  // The last frame asked for must be in the trace, so two runs that both stopped early do not pass
  // either.
  EXPECT_NE(a.find("\"frame\":120"), std::string::npos);
}

TEST(CommandLine, BadOptionsAndInputFilesStopWithStatus2AndAClearMessage) {
  TempDir dir;
  // Two faults in two events, a misspelt state and a frame of 0. The case expects both in one
  // output, so reading must go on after the first.
  const auto badInput = dir.write("bad.json", R"([{"frame": 3, "button": "Jump", "state": "dwn"}, {"frame": 0, "key": "R", "state": "down"}])");
  // The list breaks off inside its second value, which makes it a syntax error and not a wrong
  // event.
  const auto brokenInput = dir.write("broken.json", "[{\"frame\": 1,");
  // A negative seed and an unknown key, again to be reported together.
  const auto badRecording = dir.write("recorded.json", R"({"scene": "Level-1", "seed": -3, "colour": 1, "events": []})");
  // A valid recording except that it gives no number of frames; with no --frames option either,
  // the program cannot know when to stop and must name this file.
  const auto noFrames = dir.write("noframes.json", R"({"scene": "Level-1", "events": []})");
  struct Case {
    std::string args;
    std::vector<std::string> mustMention;
  };
  // Where two options exclude each other, the message must name both. Level-02 is refused for its
  // form, since the leading zero does not fit Level-N, whereas Level-99 has the right form and
  // fails for want of a scene.
  const Case cases[] = {
      {"--headless --scene Level-1", {"--frames"}},
      {"--headless --scene Level-1 --frames -4", {"--frames"}},
      {"--frames 10", {"--frames"}},
      {"--no-such-option", {"no-such-option"}},
      {"--compare-versions 1.2.3", {"--compare-versions"}},
      {"--headless --scene Level-1 --frames 5 --input '" + badInput.string() + "'",
       {"bad.json", "event 1 (frame 3)", "\"state\"", "\"down\" or \"up\"", "dwn", "event 2", "frame"}},
      {"--headless --scene Level-1 --frames 5 --input '" + brokenInput.string() + "'", {"broken.json", "broken JSON"}},
      {"--headless --scene Level-1 --frames 5 --input '" + (dir.path() / "missing.json").string() + "'", {"missing.json"}},
      {"--headless --scene NoSuchScene --frames 5", {"NoSuchScene"}},
      {"--headless --input '" + badRecording.string() + "'", {"recorded.json", "\"seed\"", "a whole number from 0", "\"colour\""}},
      {"--headless --input '" + noFrames.string() + "'", {"--frames", "noframes.json"}},
      {"--headless --frames 5 --replay '" + noFrames.string() + "'", {"--replay", "--input"}},
      {"--check-level all --scene Level-1", {"--check-level", "--scene"}},
      {"--out here", {"--out", "--check-level"}},
      {"--coins", {"--coins", "--check-level"}},
      {"--headless --scene Level-1 --frames 5 --content '" + (dir.path() / "nowhere").string() + "'", {"nowhere"}},
      {"--renderer fast", {"--renderer", "fast"}},
      {"--headless --scene Level-1 --frames 5 --renderer software", {"--renderer", "windowed"}},
      {"--headless --practice Level-02 --frames 5", {"--practice", "Level-N", "Level-02"}},
      {"--headless --practice MainMenu --frames 5", {"--practice", "MainMenu"}},
      {"--headless --practice Level-1 --scene Level-2 --frames 5", {"--practice", "--scene"}},
      {"--headless --practice Level-99 --frames 5", {"Level-99"}},
      {"--headless --scene Level-1 --frames 5 --assist 50", {"--assist", "50"}},
  };
  for (const auto& c : cases) {
    auto r = runLeapway(c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
    // The words may come in any order; the arguments are printed on failure because all cases
    // share this one test.
    for (const auto& word : c.mustMention) EXPECT_NE(r.output.find(word), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(CommandLine, CheckContentReportsEveryProblemOfAFolder) {
  TempDir dir;
  // One fault of a different kind in each of three files: text for a number, a template that does
  // not exist and an unknown component type. The expected total of 3 shows that no file's fault
  // ends the check early.
  dir.write("scenes/A.json", R"({"format": 1, "objects": [{"name": "X", "components": [{"type": "GameSettings", "maxLvl": "ten"}]}]})");
  dir.write("scenes/B.json", R"({"format": 1, "objects": [{"name": "Y", "template": "Missing"}]})");
  dir.write("templates/T.json", R"({"format": 1, "object": {"name": "T", "components": [{"type": "NoSuchThing"}]}})");
  auto r = runLeapway("--check-content --content '" + dir.path().string() + "'");
  EXPECT_EQ(r.status, 2);
  for (const char* word : {"A.json", "maxLvl", "B.json", "Missing", "T.json", "NoSuchThing", "3 problems"})
    EXPECT_NE(r.output.find(word), std::string::npos) << word << "\n" << r.output;

  // With no --content the program checks its default content, which has to pass.
  auto good = runLeapway("--check-content");
  EXPECT_EQ(good.status, 0) << good.output;
}

TEST(CommandLine, CheckContentWarnsOfAHeldJumpThatRisesForEverButPasses) {
  TempDir dir;
  // The template's own value of 0.5 is above zero and earns the first warning. In the scene below,
  // Hero replaces it with 0.2 and earns the second, while Calm replaces it with -1, a proper
  // falling speed, and earns none.
  dir.write("templates/Runner.json",
            R"({"format": 1, "object": {"name": "Runner", "components": [{"type": "PlayerCharacterController", "minJumpVel": 0.5}]}})");
  dir.write("scenes/L.json", R"({"format": 1, "objects": [
    {"name": "Hero", "template": "Runner", "override": {"PlayerCharacterController": {"minJumpVel": 0.2}}},
    {"name": "Calm", "template": "Runner", "override": {"PlayerCharacterController": {"minJumpVel": -1}}}]})");
  const std::string content = " --content '" + dir.path().string() + "'";
  auto r = runLeapway("--check-content" + content);
  EXPECT_EQ(r.status, 0) << r.output;
  // The part both warnings share; file, object and number are put around it below.
  const std::string rising = R"(, component PlayerCharacterController, field "minJumpVel": expected zero or a negative number )"
                             R"((the fastest fall while the jump is held), found the number )";
  // Matched from "warning: " to the line's end, so the wording around the shared part is fixed as
  // well.
  EXPECT_NE(r.output.find("warning: " + (dir.path() / "templates/Runner.json").string() + ": object \"Runner\"" + rising +
                          "0.5: a held jump would rise for ever\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("L.json: object \"Hero\"" + rising + "0.2"), std::string::npos) << r.output;
  // Calm must not be blamed for the 0.5 of its template, because its override is the value that
  // counts.
  EXPECT_EQ(r.output.find("Calm"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("every scene, template and asset loads, with 2 warnings"), std::string::npos) << r.output;
  // A warning must not stop a run any more than it fails the check.
  EXPECT_EQ(runLeapway("--headless --frames 2 --scene L" + content).status, 0) << "the level still loads";

  // Adds a real problem to the same folder: the status turns to 2, the warnings are still printed,
  // and the count says 1 because warnings are not problems.
  dir.write("scenes/Broken.json", R"({"format": 1, "objects": [{"name": "X", "template": "Missing"}]})");
  auto withProblem = runLeapway("--check-content" + content);
  EXPECT_EQ(withProblem.status, 2);
  EXPECT_NE(withProblem.output.find("warning: "), std::string::npos) << withProblem.output;
  EXPECT_NE(withProblem.output.find("1 problem found"), std::string::npos) << withProblem.output;
}

}  // namespace
