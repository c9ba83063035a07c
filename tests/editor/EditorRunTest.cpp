// The level editor played as a player plays it: clicks and keys at the places docs/editor.md gives,
// in headless runs of the program, with the levels folder in a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "editor/ViewMapping.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

using testing_support::readFile;

namespace {

namespace fs = std::filesystem;

// Input events as an input file holds them, built click by click.
class Script {
 public:
  // Presses in the given frame and releases in the next, so a click takes up two frames, and a
  // script that clicks twice needs its frames at least two apart. The coordinates are window
  // pixels, which is why level positions go through view.toPixels first.
  Script& click(int frame, platform::Vec2 at) {
    add({{"frame", frame}, {"mouse", 0}, {"state", "down"}, {"x", at.x}, {"y", at.y}});
    return add({{"frame", frame + 1}, {"mouse", 0}, {"state", "up"}, {"x", at.x}, {"y", at.y}});
  }
  Script& key(int frame, const std::string& name) {
    add({{"frame", frame}, {"key", name}, {"state", "down"}});
    return add({{"frame", frame + 1}, {"key", name}, {"state", "up"}});
  }
  // The array holds Ctrl down, key down, key up, Ctrl up. The modifier's events go around the
  // key's within the same two frames, so the key is pressed and released while Ctrl is held.
  Script& ctrl(int frame, const std::string& name) {
    add({{"frame", frame}, {"key", "Left Ctrl"}, {"state", "down"}});
    key(frame, name);
    return add({{"frame", frame + 1}, {"key", "Left Ctrl"}, {"state", "up"}});
  }
  std::string text() const { return events_.dump(); }

 private:
  Script& add(nlohmann::json e) {
    events_.push_back(std::move(e));
    return *this;
  }
  // Starts as an array because a default json value is null, and a script with no events would
  // then dump as null instead of an empty list.
  nlohmann::json events_ = nlohmann::json::array();
};

// Where docs/editor.md puts the palette's cells and the tool bar's buttons in a 1280 x 720 window.
platform::Vec2 paletteCell(int cell) { return {49.0f + 94.0f * static_cast<float>(cell % 10), cell < 10 ? 648.0f : 692.0f}; }
constexpr platform::Vec2 kPlay{1146, 30}, kSave{1232, 30};
// Indexes for paletteCell, which counts ten cells to a row from 0. Cell 11 is thus the second cell
// of the lower row: x 49 + 94 * 1 = 143, y 692.
constexpr int kGround8 = 3, kCoinRow = 9, kWalker = 11, kCoin = 8;

// Each test drives the real program through edit() and afterwards looks at what it left behind:
// the level files under data() and the trace. The input and trace paths are the same for every run
// of a test, so shown() must be called before the next edit() if the earlier run matters.
class EditorRun : public ::testing::Test {
 protected:
  // The fixture doesn't create this folder. A test that puts a level there before the program has
  // saved one must make the levels folder itself.
  fs::path data() const { return dir.path() / "data"; }
  fs::path level(const std::string& name) const { return data() / "levels" / (name + ".json"); }
  fs::path trace() const { return dir.path() / "trace.jsonl"; }

  // Runs the editor on a level name, or on "new", for the given number of frames, which must reach
  // past the last event in the script. The extra watch text is joined to the command as it stands,
  // so it needs its own leading space and its own quotes around a name with spaces.
  testing_support::ProgramResult edit(const std::string& what, const Script& script, int frames, const std::string& watch = "") const {
    const fs::path input = dir.write("input.json", script.text());
    return runLeapway("--headless --edit '" + what + "' --data-dir '" + data().string() + "' --input '" + input.string() +
                          "' --frames " + std::to_string(frames) + " --trace '" + trace().string() +
                          "' --watch Status --watch Notice --watch 'Level Name'" + watch,
                      120);
  }
  // What the editor showed at the end of the run.
  std::string shown(const std::string& object) const { return Trace::read(trace().string()).frames.back()["watch"][object]["text"]; }

  TempDir dir;
  editor::ViewMapping view;  // the view a new level opens with
};

TEST_F(EditorRun, ALevelBuiltByClicksIsSavedPlayedAndProvedAsTheCheckerProvesItsFile) {
  Script s;
  s.click(5, paletteCell(kWalker)).click(8, view.toPixels({20, 1}));
  s.click(12, paletteCell(kCoinRow)).click(15, view.toPixels({7, 1}));
  s.click(20, paletteCell(kGround8)).click(23, view.toPixels({24, 2}));
  s.click(30, kSave);
  // Play is clicked at frame 40 and E comes at 400, which leaves about 360 frames for the runner
  // to reach the walker and die. The run goes on to 460 so that the last frame, read by shown(),
  // is back in the editor.
  s.click(40, kPlay).key(400, "E");
  const auto r = edit("new", s, 460);
  ASSERT_EQ(r.status, 0) << r.output;
  const fs::path file = level("My Level 1");
  ASSERT_TRUE(fs::exists(file)) << r.output;
  const std::string saved = readFile(file);
  EXPECT_NE(saved.find(R"({"name": "Walker 1", "template": "EnemySpawn", "position": [20, 1])"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"({"name": "Coins 1", "position": [7, 1], "children": [)"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"({"name": "Ground 3", "template": "Ground-8", "position": [24, 2]})"), std::string::npos) << saved;

  const Trace t = Trace::read(trace().string());
  EXPECT_GT(t.firstFrame([](auto& f) { return f["scene"] == "My Level 1"; }), 40) << "the Play button played the level";
  EXPECT_EQ(t.frames.back()["scene"], "Editor") << "E came back to the editor";
  EXPECT_EQ(shown("Notice"), "The runner died 1 time in the test-play: each place is marked") << "the walker was in its way";
  EXPECT_EQ(shown("Level Name"), "My Level 1");

  const auto content = runLeapway("--check-content '" + file.string() + "'");
  EXPECT_EQ(content.status, 0) << content.output;
  const auto check = runLeapway("--check-level '" + file.string() + "'");
  std::smatch line, editor;
  // The frame counts may end in a plus sign, so they are captured as text and compared as text,
  // sign included.
  ASSERT_TRUE(std::regex_search(check.output, line, std::regex(R"(coins (\d+)/(\d+), tier \d, tightest jump at x ([0-9.]+): (\d+\+?) frames earlier, (\d+\+?) later)")))
      << check.output;
  const std::string status = shown("Status");
  ASSERT_TRUE(std::regex_search(status, editor, std::regex(R"(^finishable, tightest jump \d+\+? frames at x ([0-9.]+) \((\d+\+?) earlier, (\d+\+?) later\), coins (\d+)/(\d+)$)")))
      << status;
  // The two sentences give the same facts in a different order: the checker puts the coins first,
  // the editor puts the jump first. Hence the crossed group numbers, where the editor's group 1 is
  // the checker's group 3.
  EXPECT_EQ(editor[1], line[3]);
  EXPECT_EQ(editor[2], line[4]);
  EXPECT_EQ(editor[3], line[5]);
  EXPECT_EQ(editor[4], line[1]);
  EXPECT_EQ(editor[5], line[2]);
}

TEST_F(EditorRun, AGapTooWideIsMarkedUnfinishableWhereEveryAttemptEnds) {
  // The new level with its far ground moved 20 units on, and the end with it: a 20-unit gap at x 28.
  Script first;
  // No level called Gap exists yet, so this run only serves to save the new level under that name,
  // giving the test a file to change.
  first.click(5, kSave);
  ASSERT_EQ(edit("Gap", first, 10).status, 0);
  std::string text = readFile(level("Gap"));
  text = std::regex_replace(text, std::regex(R"("Ground-16", "position": \[36, 0\])"), R"("Ground-16", "position": [56, 0])");
  // regex_replace changes every match, so all objects standing at (30, 0) move together. With the
  // ground's centre at 56 and half its 16 units to the left, the far side begins at 48, the upper
  // bound checked below.
  text = std::regex_replace(text, std::regex(R"("position": \[30, 0\])"), R"("position": [50, 0])");
  // The stream is a temporary that closes at the end of this statement, so the whole text is on
  // disk before the editor opens it.
  std::ofstream(level("Gap")) << text;

  const auto r = edit("Gap", Script().key(5, "Escape"), 20);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string status = shown("Status");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(status, m, std::regex(R"(^cannot be finished: every attempt ends by x ([0-9.]+) \(a fall\), coins 0/0$)"))) << status;
  const double x = std::stod(m[1]);
  EXPECT_GT(x, 28) << "past the edge of the ground";
  EXPECT_LT(x, 48) << "short of the far side";
  const auto check = runLeapway("--check-level '" + level("Gap").string() + "'");
  EXPECT_EQ(check.status, 1);
  // The x is compared as printed, so the editor and the checker must also round it alike.
  EXPECT_NE(check.output.find("every attempt ends by x " + m[1].str() + ": a fall"), std::string::npos) << check.output;
}

TEST_F(EditorRun, FiftyEditsUndoneSaveTheFileAsItWasByteForByte) {
  Script s;
  s.click(3, kSave).click(6, paletteCell(kCoin));
  // The coin stays chosen after one click on the palette. The clicks fill rows of 26 from x -1,
  // the integer division moving up a row: i = 25 lands at (24, 4), i = 26 at (-1, 5). The last
  // click is at frame 157, well before the first undo at 200.
  for (int i = 0; i < 50; ++i) s.click(10 + 3 * i, view.toPixels({double(-1 + i % 26), 4.0 + i / 26}));
  for (int i = 0; i < 50; ++i) s.ctrl(200 + 2 * i, "Z");
  s.click(320, kSave);
  const fs::path file = level("My Level 1");
  const auto first = edit("new", Script().click(3, kSave), 8);
  ASSERT_EQ(first.status, 0) << first.output;
  const std::string before = readFile(file);
  // The second run has to write this file itself. Left in place, the old copy would satisfy the
  // comparison even if nothing were saved.
  fs::remove(file);
  const auto r = edit("new", s, 330, " --watch 'Coin 50'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace().string());
  // Frame 190 lies between the last placing and the first undo, the one stretch where all fifty
  // coins stand.
  EXPECT_TRUE(t.frame(190)["watch"]["Coin 50"]["active"].get<bool>()) << "the fiftieth coin was placed";
  EXPECT_TRUE(t.frames.back()["watch"]["Coin 50"].is_null()) << "and undone";
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(shown("Level Name"), "My Level 1");
}

TEST_F(EditorRun, AFileThatDoesNotLoadIsShownItsProblemsAndNeverWrittenOver) {
  fs::create_directories(data() / "levels");
  // Well-formed JSON whose only fault is a template name that does not exist, so the failure comes
  // from the content and not from parsing.
  const std::string broken = R"({"format": 1, "objects": [{"name": "Ground 1", "template": "Ground-7"}]})";
  std::ofstream(level("Broken")) << broken;
  const auto r = edit("Broken", Script().key(5, "Right").ctrl(8, "S"), 12);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(readFile(level("Broken")), broken);
  const Trace t = Trace::read(trace().string());
  // Read at frame 4, before the first key at 5, so this is the notice from opening the file and
  // not one caused by the save.
  const std::string notice = t.frame(4)["watch"]["Notice"]["text"];
  EXPECT_NE(notice.find("could not be opened"), std::string::npos) << notice;
  EXPECT_NE(notice.find("Ground-7"), std::string::npos) << notice;
  EXPECT_TRUE(fs::exists(level("My Level 1"))) << "saved as a new level beside it";
  const auto check = runLeapway("--check-content '" + level("Broken").string() + "'");
  EXPECT_EQ(check.status, 2);
  EXPECT_NE(check.output.find("Ground-7"), std::string::npos) << "the same messages as the editor's: " << check.output;
}

}  // namespace
