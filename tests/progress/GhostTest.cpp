// The practice ghost: the best run of a level kept as a recording, drawn step for step in later
// practice of the level, replaced by a better run or when the level changes, switched off in the settings.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "progress/GhostTrack.h"
#include "progress/LevelFingerprint.h"
#include "support/GameWorld.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using game::GhostTrack;
using testing_support::quoted;
using testing_support::readFile;
using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

const std::string kGood = LEAPWAY_TEST_FIXTURES "/level1-good.json";       // finishes without the high coins
const std::string kComplete = LEAPWAY_TEST_FIXTURES "/level1-complete.json";  // finishes with every coin

// Runs the real program again and again on one data directory. Within a test, the ghost one
// practice leaves behind is the one the next practice meets, so the order of the practise() calls
// is part of each test. Every test gets its own fixture object and with it a fresh directory.
class GhostRuns : public ::testing::Test {
 protected:
  // A practice of level 1 played with `input`; its trace.
  Trace practise(const std::string& input, const std::string& more = "") {
    // The counter gives each run its own trace file (run1.jsonl, run2.jsonl and so on), so a later
    // run does not write over the trace of an earlier one.
    const auto trace = dir.path() / ("run" + std::to_string(++runs) + ".jsonl");
    auto r = runLeapway("--headless --practice Level-1 --frames 2200 --seed 4 --input " + quoted(std::filesystem::path(input)) + " --data-dir " +
                        quoted(data()) + " --trace " + quoted(trace) + " " + more);
    // This is an EXPECT because a fatal assertion can only be used in a function that returns
    // void. A failed run is reported here and the trace is read all the same.
    EXPECT_EQ(r.status, 0) << r.output;
    return Trace::read(trace.string());
  }
  std::filesystem::path data() const { return dir.path() / "data"; }
  // Reads the file anew on each call, so a value that has to be compared across a run must be
  // taken before that run.
  nlohmann::json kept() const { return nlohmann::json::parse(readFile(data() / "ghost-Level-1.json")); }
  static bool said(const Trace& t, const std::string& start) {
    // rfind with position 0 can match only at the very start, which makes this a prefix test. A
    // log entry without a text counts as an empty one.
    for (const auto& l : t.logs)
      if (l.value("text", "").rfind(start, 0) == 0) return true;
    return false;
  }
  // Frames where the ghost of `now` stands exactly where the runner of `then` stood, and frames where it is shown.
  static std::pair<int, int> ghostOn(const Trace& now, const Trace& then) {
    // Compares only the frames both traces have, and leaves out those where no ghost is drawn.
    // Positions must be equal as JSON values, with no tolerance. If no ghost was ever drawn the
    // result is {0, 0}, which also counts as equal, so callers check the number shown as well.
    int same = 0, shown = 0;
    for (std::size_t i = 0; i < now.frames.size() && i < then.frames.size(); ++i) {
      const auto& g = now.frames[i]["run"]["ghost"];
      if (g.is_null()) continue;
      ++shown;
      same += g == then.frames[i]["player"]["position"];
    }
    return {same, shown};
  }
  TempDir dir;
  int runs = 0;
};

TEST_F(GhostRuns, ALaterPracticeRacesTheBestRunStepForStepAndABetterRunTakesItsPlace) {
  // Three runs in a fixed order: the weaker one is kept because there is no ghost yet, the better
  // one races it and takes its place, and the weaker one then races the better one and leaves it
  // in place.
  const Trace first = practise(kGood);
  ASSERT_TRUE(first.frames.back()["LevelManager"]["endShown"].get<bool>());
  EXPECT_TRUE(first.frames.back()["run"]["ghost"].is_null()) << "nothing kept yet";
  const auto firstGhost = kept();
  EXPECT_EQ(firstGhost["scene"], "Level-1");
  EXPECT_EQ(firstGhost["practice"], true);
  const int firstCoins = firstGhost["ghost"]["coins"];

  const Trace second = practise(kComplete);
  const auto [same, shown] = ghostOn(second, first);
  EXPECT_GT(shown, 1500) << "the ghost runs the whole level";
  EXPECT_EQ(same, shown) << "exact to the frame";
  EXPECT_GT(kept()["ghost"]["coins"].get<int>(), firstCoins) << "the better run is the ghost now";

  const Trace third = practise(kGood);
  EXPECT_TRUE(said(third, "The ghost of Level-1 stays"));
  // The third run plays the same input as the first, so the ghost is compared with the second run
  // to tell the best run from the oldest one.
  const auto [sameAgain, shownAgain] = ghostOn(third, second);
  EXPECT_EQ(sameAgain, shownAgain) << "the ghost is the best run, not the last";
  EXPECT_GT(shownAgain, 1500);

  // The kept ghost is a recording: played again it is the run it recorded.
  const auto replayed = dir.path() / "replayed.jsonl";
  // The third run did not replace the ghost, so the file still holds the second run, and that is
  // the trace to compare with.
  auto r = runLeapway("--headless --input " + quoted(data() / "ghost-Level-1.json") + " --trace " + quoted(replayed));
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace again = Trace::read(replayed.string());
  ASSERT_FALSE(again.frames.empty());
  for (std::size_t i = 0; i < again.frames.size(); ++i)
    ASSERT_EQ(again.frames[i]["player"], second.frames[i]["player"]) << "frame " << i + 1;
}

TEST_F(GhostRuns, AGhostOfAChangedLevelIsNotShownAndTheNextRunTakesItsPlace) {
  // The level is edited below, so the test works on its own copy of the content. Both practices
  // are pointed at that copy, which leaves the added coin as the only difference between the two
  // levels.
  std::filesystem::copy(LEAPWAY_CONTENT_DIR, dir.path() / "content", std::filesystem::copy_options::recursive);
  const std::string content = "--content " + quoted(dir.path() / "content");
  // The run with every coin comes first on purpose. The later run takes fewer coins and would lose
  // to it on an unchanged level, so its being kept can only come from the change of level.
  practise(kComplete, content);
  const std::string before = kept()["ghost"]["level"];
  // A coin laid out a little higher is another level for a ghost.
  auto scene = nlohmann::json::parse(readFile(dir.path() / "content/scenes/Level-1.json"));
  // The JSON library turns a braced list into an object when every element is a pair starting with
  // a string, and into an array otherwise. The outer list becomes an object, while {30, 7} stays
  // an array of two numbers.
  scene["objects"].push_back({{"name", "Extra Coin"}, {"template", "Coin"}, {"position", {30, 7}}});
  dir.write("content/scenes/Level-1.json", scene.dump(2));
  const Trace changed = practise(kGood, content);
  EXPECT_TRUE(said(changed, "The ghost of Level-1 was run on another version of the level"));
  for (const auto& f : changed.frames) ASSERT_TRUE(f["run"]["ghost"].is_null());
  EXPECT_NE(kept()["ghost"]["level"], before) << "the run on the changed level replaced it, though it took fewer coins";
}

TEST_F(GhostRuns, SwitchedOffTheGhostIsNotDrawnButTheBestRunIsStillKept) {
  // Leaves a ghost behind, so that the next run has one it could draw if the switch were on.
  practise(kGood);
  dir.write("data/prefs.json", R"({"version": 1, "ints": {"ghost": 0}})");
  // This input collects more coins than the first, so the kept count can match this run only if
  // the ghost was replaced while switched off.
  const Trace off = practise(kComplete);
  for (const auto& f : off.frames) ASSERT_TRUE(f["run"]["ghost"].is_null());
  EXPECT_EQ(kept()["ghost"]["coins"], off.frames.back()["Player"]["numOfCoins"]);
}

TEST_F(GhostRuns, AGhostThatCannotBeReadIsSaidOnceAndReplaced) {
  // Valid JSON with a track that does not read: the level is a number instead of a string, and the
  // other fields are absent. The run must still finish and write a ghost of its own.
  dir.write("data/ghost-Level-1.json", R"({"scene": "Level-1", "events": [], "ghost": {"level": 7}})");
  const Trace t = practise(kGood);
  EXPECT_TRUE(said(t, "The ghost of Level-1 cannot be shown"));
  GhostTrack track;
  // fromJson reports success with an empty string and otherwise returns what is wrong, so "" is
  // the passing result here and below.
  EXPECT_EQ(GhostTrack::fromJson(kept()["ghost"], track), "");
  EXPECT_FALSE(track.steps.empty());
}

TEST(GhostTrack, ReadsWhatItWritesAndSaysWhatIsWrongWithAnythingElse) {
  GhostTrack t;
  t.level = "0123456789abcdef";
  t.coins = 320;
  t.badge = 1;
  t.firstStep = 12;
  // Adds the looping animation to the track's list, which the steps refer to by index; it is the
  // first entry and so has index 0.
  t.animationIndex("002_run", true);
  t.steps = {{1.5f, 0, 0.25f, 0}, {1.65f, 0.1f, 0.27f, 0}};
  GhostTrack back;
  ASSERT_EQ(GhostTrack::fromJson(t.toJson(), back), "");
  EXPECT_EQ(back.toJson(), t.toJson());
  // Each row pairs a broken track with words the message must contain. After the first, a row
  // spoils a single thing, so the message has to point at that one. Steps are counted from 1 in
  // the messages. The 1e39 in the last row is a valid JSON number but beyond the largest float,
  // about 3.4e38.
  const std::pair<const char*, const char*> bad[] = {
      {R"([])", "not an object"},
      {R"({"level": "a", "coins": 1, "badge": 0, "firstStep": 0, "animations": []})", "no \"steps\""},
      {R"({"level": "a", "coins": -1, "badge": 0, "firstStep": 0, "animations": [], "steps": []})", "\"coins\""},
      {R"({"level": "a", "coins": 1, "badge": 4, "firstStep": 0, "animations": [], "steps": []})", "\"badge\""},
      {R"({"level": "a", "coins": 1, "badge": 0, "firstStep": 0, "animations": [{"name": "run"}], "steps": []})", "\"animations\""},
      {R"({"level": "a", "coins": 1, "badge": 0, "firstStep": 0, "animations": [{"name": "run", "loop": true}],
           "steps": [[0, 0, 1, 0]]})", "step 1"},
      {R"({"level": "a", "coins": 1, "badge": 0, "firstStep": 0, "animations": [{"name": "run", "loop": true}],
           "steps": [[0, 1e39, 0, 0]]})", "step 1"},
  };
  for (const auto& [text, mention] : bad) {
    const std::string why = GhostTrack::fromJson(nlohmann::json::parse(text), back);
    EXPECT_NE(why.find(mention), std::string::npos) << text << ": " << why;
  }
}

TEST(LevelFingerprint, ChangesWithTheLevelAndWithTheTemplatesItCopiesButNotWithComments) {
  // Builds a fresh world for each call, so nothing loaded for one fingerprint can reach the next.
  // Each comparison below changes one thing against the same base.
  const auto fingerprintOf = [](const std::string& scene, const std::string& templ) {
    testing_support::GameWorld w;
    w.templ("Block", templ);
    w.scene("Level-9", scene);
    return game::levelFingerprint(*w.content, "Level-9");
  };
  const std::string block = R"({"format": 1, "object": {"name": "Block", "position": [0, 1]}})";
  const std::string level = R"({"format": 1, "objects": [{"name": "A", "template": "Block", "position": [4, 0]}]})";
  const std::string base = fingerprintOf(level, block);
  EXPECT_EQ(base.size(), 16u);
  EXPECT_EQ(fingerprintOf(R"({"format": 1, "comment": "the same level",
                              "objects": [{"name": "A", "template": "Block", "position": [4, 0]}]})",
                          block),
            base);
  EXPECT_NE(fingerprintOf(R"({"format": 1, "objects": [{"name": "A", "template": "Block", "position": [4.5, 0]}]})", block), base);
  // The scene text is unchanged, and its object even gives a position of its own. Changing the
  // template alone must still change the fingerprint.
  EXPECT_NE(fingerprintOf(level, R"({"format": 1, "object": {"name": "Block", "position": [0, 2]}})"), base);
}

}  // namespace
