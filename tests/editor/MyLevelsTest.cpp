// The ways into the editor and to the player's own levels: the main menu's Level Editor button and the
// lobby's list, played headless with clicks where docs/editor.md puts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

namespace fs = std::filesystem;

// A click at frame `frame` at (x, y) of the 1280 x 720 view, as an input file's two events.
std::string click(int frame, int x, int y) {
  // The release comes one frame after the press, so click(150, 640, 340) gives a "down" at frame
  // 150 and an "up" at 151. The text has no outer brackets: callers join clicks with a comma and
  // run() puts the array around them.
  return "{\"frame\": " + std::to_string(frame) + ", \"mouse\": 0, \"state\": \"down\", \"x\": " + std::to_string(x) + ", \"y\": " +
         std::to_string(y) + "}, {\"frame\": " + std::to_string(frame + 1) + ", \"mouse\": 0, \"state\": \"up\", \"x\": " +
         std::to_string(x) + ", \"y\": " + std::to_string(y) + "}";
}

// Gives each test a data folder of its own with one level in it, then runs the real program on it
// and judges the run by its trace.
class MyLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "data" / "levels");
    // The file's name is what the tests look for later, as the scene "Short Run" and as the text
    // of "Level Name".
    fs::copy(fs::path(LEAPWAY_CONTENT_DIR) / "scenes" / "Editor-New-Level.json", dir.path() / "data" / "levels" / "Short Run.json");
  }
  // A bad exit status is noted with the program's output but does not stop the helper, so the
  // trace is still read. Two runs in one test share the data folder.
  Trace run(const std::string& clicks, int frames) {
    const fs::path input = dir.write("input.json", "[" + clicks + "]");
    // The quotes keep paths with spaces in one piece.
    const auto r = runLeapway("--headless --frames " + std::to_string(frames) + " --data-dir '" + (dir.path() / "data").string() +
                              "' --input '" + input.string() + "' --trace '" + (dir.path() / "t.jsonl").string() +
                              "' --watch 'Level Name'");
    EXPECT_EQ(r.status, 0) << r.output;
    return Trace::read((dir.path() / "t.jsonl").string());
  }
  TempDir dir;
};

constexpr int kLobbyPlay[] = {640, 340}, kRowPlay[] = {915, 248}, kRowEdit[] = {1045, 248}, kEditorButton[] = {1151, 652};

TEST_F(MyLevels, ALevelOfTheListPlaysAsALevelOfOnesOwnAndKeepsNoRecord) {
  // The first click opens the list and the second, 50 frames later, hits the row's Play button.
  // The level can therefore only start after frame 200.
  const Trace t = run(click(150, kLobbyPlay[0], kLobbyPlay[1]) + ", " + click(200, kRowPlay[0], kRowPlay[1]), 700);
  const int played = t.firstFrame([](auto& f) { return f["scene"] == "Short Run"; });
  ASSERT_GT(played, 200) << "the row's Play played the level";
  EXPECT_EQ(t.frame(played + 1)["run"]["mode"], "myLevel");
  EXPECT_GT(t.firstFrame([](auto& f) { return f["LevelManager"]["levelComplete"] == true; }), played) << "played to its end";
  const nlohmann::json last = t.frames.back();
  EXPECT_EQ(last["HUD"]["menu"], "levelComplete") << "with the tally";
  EXPECT_FALSE(fs::exists(dir.path() / "data" / "prefs.json")) << "no record was taken";
}

TEST_F(MyLevels, EditOpensTheLevelInTheEditorAndTheMainMenuButtonOpensTheEditor) {
  const Trace edit = run(click(150, kLobbyPlay[0], kLobbyPlay[1]) + ", " + click(200, kRowEdit[0], kRowEdit[1]), 300);
  EXPECT_EQ(edit.frames.back()["scene"], "Editor");
  EXPECT_EQ(edit.frames.back()["watch"]["Level Name"]["text"], "Short Run");
  const Trace button = run(click(150, kEditorButton[0], kEditorButton[1]), 250);
  EXPECT_EQ(button.frames.back()["scene"], "Editor");
  // The folder holds only "Short Run", so the first numbered name is still free.
  EXPECT_EQ(button.frames.back()["watch"]["Level Name"]["text"], "My Level 1 *") << "a new level, not saved yet";
}

}  // namespace
