// The levels folder: what is written, what is refused, what is never written over, and the marks the
// lobby's list shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/LevelFiles.h"
#include "support/TempDir.h"

using testing_support::readFile;

namespace {

namespace fs = std::filesystem;

// Drives editor::LevelFiles against a temporary folder and checks the results both through its own
// calls and by reading the files it leaves. write() answers with text: an empty string is success
// and anything else is the reason for a refusal, so the tests compare with "" or search for a
// phrase. A mark is given the level's text along with its name, and stops counting once the file
// holds other text.
const std::string kLevel = R"({"format": 1, "objects": []})";

TEST(LevelFiles, WritesOnlyWhatItMayAndNeverOverAFileItCannotRead) {
  testing_support::TempDir dir;
  int writes = 0;
  // Adds 1 only when the path handed over is exactly levels/First.json, so a call with another
  // path leaves the count at 0.
  const editor::LevelFiles files(dir.path() / "levels", [&](const fs::path& file) { writes += file == dir.path() / "levels" / "First.json"; });
  EXPECT_EQ(files.write("First", kLevel, false), "");
  EXPECT_EQ(readFile(files.fileFor("First")), kLevel);
  EXPECT_EQ(writes, 1) << "the browser's storage hears of the write";
  EXPECT_EQ(files.names(), std::vector<std::string>{"First"});
  EXPECT_EQ(files.freeName(), "My Level 1");

  // The last two rows pass mayReplace as true: leave to replace a level does not excuse a bad
  // name.
  const struct {
    const char* what;
    std::string name;
    bool mayReplace;
    const char* says;
  } refused[] = {
      {"a level of that name that was not opened", "First", false, "There is a level named \"First\" already"},
      {"a name that reaches out of the folder", "../Outside", true, "cannot name a level"},
      {"an empty name", "", true, "cannot name a level"},
  };
  for (const auto& r : refused) EXPECT_NE(files.write(r.name, kLevel, r.mayReplace).find(r.says), std::string::npos) << r.what;

  // Opened from there, but broken since: it is left as it is.
  std::ofstream(files.fileFor("First")) << "{ broken";
  EXPECT_NE(files.write("First", kLevel, true).find("could not be read as a level"), std::string::npos);
  EXPECT_EQ(readFile(files.fileFor("First")), "{ broken");
  EXPECT_FALSE(fs::exists(dir.path() / "Outside.json"));

  EXPECT_NE(editor::LevelFiles().write("Any", kLevel, false).find("keeps no levels"), std::string::npos);
}

TEST(LevelFiles, AMarkCountsOnlyForTheTextItWasWrittenFor) {
  testing_support::TempDir dir;
  const editor::LevelFiles files(dir.path() / "levels");
  ASSERT_EQ(files.write("Gap", kLevel, false), "");
  // False as the last argument marks the level unfinishable; the later call with true does not.
  files.mark("Gap", kLevel, false);
  EXPECT_TRUE(files.markedUnfinishable("Gap"));
  EXPECT_EQ(files.names(), std::vector<std::string>{"Gap"}) << "the mark is no level";
  ASSERT_EQ(files.write("Gap", R"({"format": 1, "objects": [], "comment": "changed"})", true), "");
  EXPECT_FALSE(files.markedUnfinishable("Gap")) << "the level changed since";
  files.mark("Gap", readFile(files.fileFor("Gap")), true);
  EXPECT_FALSE(files.markedUnfinishable("Gap"));
}

}  // namespace
