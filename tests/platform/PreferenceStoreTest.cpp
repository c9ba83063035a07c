/*
 * Runs PreferenceStore against a real folder and checks what reaches its JSON file, what a newly
 * opened store reads back and what is logged on the way. A change is held in memory until Save,
 * enough ticked time or the store's destruction writes it, and the tests take each of these paths.
 * Faults are made by hand, by removing the folder, putting a file in its place or writing bad
 * content before the store opens. Most tests open a second store to look at the file, since the
 * first would answer from memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;
using platform::Log;
using platform::LogLevel;
using platform::PreferenceStore;
using ::testing::HasSubstr;

namespace {

// Gives each test its own root folder and one log shared by the stores it opens, so error counts
// add up over all of them.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so it needs a buffer it may change, and the
    // pattern is a usable path only after the call.
    std::string pattern = (fs::temp_directory_path() / "leapway-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Not created here: the first store opened has to make it.
    dir_ = root_ / "data";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::unique_ptr<PreferenceStore> open() { return std::make_unique<PreferenceStore>(dir_, log_); }
  fs::path file() const { return dir_ / "prefs.json"; }

  // Read as binary so that a comparison with the original text covers every byte.
  static std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void writeText(const fs::path& path, const std::string& text) {
    // Some tests write the file before a store has made the folder.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so names are sorted to compare them with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& line : log_.lines())
      if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
  }

  fs::path root_, dir_;
  Log log_;
};

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutNoise) {
  auto store = open();
  EXPECT_TRUE(fs::is_directory(dir_));
  EXPECT_EQ(store->filePath(), file());
  EXPECT_FALSE(store->HasKey("highscore"));
  EXPECT_EQ(store->GetInt("highscore", 7), 7);
  EXPECT_EQ(store->GetFloat("MV", 0.25f), 0.25f);
  // Destroying the store would write waiting changes; lookups with a default must not have counted
  // as any.
  store.reset();
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_FALSE(fs::exists(file())) << "nothing changed, so nothing is written";
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopenExactly) {
  // Covers values that short decimals or a plain comparison could spoil: 0.1 and 1/3 have no exact
  // binary form, zero comes with both signs, and the extremes include the smallest subnormal.
  // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 when
  // stored.
  const std::vector<float> floats = {0.5f, 0.7f, 0.1f, 1.0f / 3.0f, -0.0f, 0.0f,
                                     std::nextafter(1.0f, 2.0f), std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(), 16777217.0f, -123456.789f};
  const std::vector<int> ints = {0, 120, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  {
    // The block ends this store's life, so the reads below come from the file.
    auto store = open();
    for (std::size_t i = 0; i < floats.size(); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
    store->SetInt("swapped", 3);
    store->SetFloat("swapped", 2.5f);  // a float replaces the int under the same key
    store->SetFloat("back", 1.5f);
    store->SetInt("back", 9);  // and an int replaces a float
    store->Save();
  }
  auto store = open();
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // 99 is in neither list, so a lost key cannot pass for a stored value.
    float read = store->GetFloat("f" + std::to_string(i), 99.0f);
    // Bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << "float " << floats[i];
  }
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 99), ints[i]);

  EXPECT_EQ(store->GetFloat("swapped"), 2.5f);
  EXPECT_EQ(store->GetInt("swapped", -5), -5) << "the int under \"swapped\" was replaced";
  EXPECT_EQ(store->GetInt("back"), 9);
  EXPECT_EQ(store->GetFloat("back", -5.0f), -5.0f);
  EXPECT_TRUE(store->HasKey("swapped"));
  // Keys "f0", "f1" and so on exist, but a mere beginning of a key must not match.
  EXPECT_FALSE(store->HasKey("f"));
  EXPECT_TRUE(errors().empty());
}

TEST_F(PreferenceStoreTest, FileIsVersionedJsonWithIntsAndFloats) {
  {
    // No Save here: the end of the block writes the file.
    auto store = open();
    store->SetInt("highscore", 120);
    store->SetInt("highlvl", 3);
    store->SetFloat("MV", 0.7f);
  }
  auto doc = nlohmann::json::parse(readText(file()));
  // Parsed documents are compared, so spacing and key order do not matter. The number does: 0.7f
  // widened to a double is about 0.69999999, not 0.7, so the float has to be written in its short
  // decimal form.
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"version": 1, "ints": {"highscore": 120, "highlvl": 3}, "floats": {"MV": 0.7}})"));
}

TEST_F(PreferenceStoreTest, WritesOnlyWhenSomethingChanged) {
  auto store = open();
  store->SetInt("highscore", 120);
  store->Save();
  ASSERT_TRUE(fs::exists(file()));

  // With the file gone, any write would bring it back.
  fs::remove(file());
  store->Save();
  store->SetInt("highscore", 120);
  store->Save();
  store->SetInt("highscore", 121);
  store->SetInt("highscore", 120);  // changed and changed back
  store->Save();
  store->tick(10);
  EXPECT_FALSE(fs::exists(file()));

  // A real change brings the file back, which shows that its absence above came from having
  // nothing to write.
  store->SetFloat("MV", 0.5f);
  store->Save();
  EXPECT_TRUE(fs::exists(file()));
  EXPECT_TRUE(errors().empty());
}

// The two zeros compare equal with ==, so a store that looked for changes that way would skip the
// second write and keep the positive zero.
TEST_F(PreferenceStoreTest, NegativeZeroReplacingZeroIsAChange) {
  auto store = open();
  store->SetFloat("MV", 0.0f);
  store->Save();
  store->SetFloat("MV", -0.0f);
  store->Save();
  EXPECT_TRUE(std::signbit(open()->GetFloat("MV", 1.0f)));
}

TEST_F(PreferenceStoreTest, TickWritesShortlyAfterAChangeButNotBefore) {
  const double delay = PreferenceStore::kWriteDelaySeconds;
  auto store = open();
  // Time that passes before a change must not count towards its delay.
  store->tick(delay * 4);
  store->SetInt("highscore", 50);
  store->tick(delay * 0.4);
  // The change has now waited 0.8 of the delay. The 0.3 further down makes it 1.1, and only then
  // may the file appear.
  store->tick(delay * 0.4);
  store->tick(-1.0);  // a clock that runs backwards does not bring the write forward
  // Added to a running time, NaN would turn it into NaN for good, and no comparison with the delay
  // would hold again.
  store->tick(std::nan(""));
  EXPECT_FALSE(fs::exists(file()));
  store->tick(delay * 0.3);
  ASSERT_TRUE(fs::exists(file()));
  EXPECT_EQ(open()->GetInt("highscore"), 50);

  // The delay starts again with the next change.
  store->SetInt("highscore", 60);
  store->tick(delay * 0.8);
  // The second store only reads and has no changes of its own, so closing it leaves the file as it
  // was.
  EXPECT_EQ(open()->GetInt("highscore"), 50);
  store->tick(delay * 0.3);
  EXPECT_EQ(open()->GetInt("highscore"), 60);
}

TEST_F(PreferenceStoreTest, QuittingWritesPendingChanges) {
  {
    auto store = open();
    store->SetInt("highlvl", 4);
    store->SetFloat("MV", 0.25f);
  }
  auto store = open();
  EXPECT_EQ(store->GetInt("highlvl"), 4);
  EXPECT_EQ(store->GetFloat("MV"), 0.25f);
}

TEST_F(PreferenceStoreTest, WriteLeavesNoTemporaryAndAStaleOneIsIgnored) {
  writeText(file(), R"({"version": 1, "ints": {"highscore": 10}, "floats": {}})");
  // What an interrupted write leaves behind: never the store, whatever it holds.
  writeText(dir_ / "prefs.json.tmp", R"({"version": 1, "ints": {"highscore": 99999}, "floats": {}})");
  auto store = open();
  EXPECT_EQ(store->GetInt("highscore"), 10);

  store->SetInt("highscore", 11);
  store->Save();
  // The exact list also shows that the stale temporary is gone after the write.
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(open()->GetInt("highscore"), 11);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, RefusesValuesTheFileCannotHold) {
  auto store = open();
  store->SetFloat("MV", 0.5f);
  store->SetFloat("MV", std::numeric_limits<float>::quiet_NaN());
  store->SetFloat("MV", std::numeric_limits<float>::infinity());
  // Neither byte can occur in UTF-8, which JSON text has to be.
  store->SetInt("\xff\xfe", 1);
  EXPECT_EQ(store->GetFloat("MV"), 0.5f);
  EXPECT_FALSE(store->HasKey("\xff\xfe"));
  // One error for each refused call; the accepted 0.5 logs none and stays in place.
  EXPECT_EQ(errors().size(), 3u);
  store->Save();
  EXPECT_EQ(open()->GetFloat("MV"), 0.5f);
}

TEST_F(PreferenceStoreTest, FailedWriteLogsKeepsValuesAndRetries) {
  auto store = open();
  fs::remove_all(dir_);  // the data folder vanished under the game
  store->SetInt("highscore", 300);
  store->Save();

  ASSERT_EQ(errors().size(), 1u);
  EXPECT_THAT(errors()[0], HasSubstr(file().string()));
  // The system's own reason has to be in the message, next to the file's path.
  EXPECT_THAT(errors()[0], HasSubstr("No such file or directory"));
  EXPECT_EQ(store->GetInt("highscore"), 300);

  // A lasting fault is retried now and then, not every frame.
  for (int frame = 0; frame < 30; ++frame) store->tick(1.0 / 60);
  EXPECT_EQ(errors().size(), 1u);

  fs::create_directories(dir_);
  // Allows up to 600 frames, ten seconds, for the retry and stops as soon as the file is there.
  for (int frame = 0; frame < 600 && !fs::exists(file()); ++frame) store->tick(1.0 / 60);
  EXPECT_TRUE(fs::exists(file()));
  EXPECT_EQ(errors().size(), 1u);
  EXPECT_EQ(open()->GetInt("highscore"), 300);
}

// A game saves often (every slider move, every record): a lasting fault is said once, not each time.
TEST_F(PreferenceStoreTest, AFailingSaveIsSaidOnceUntilAWriteWorksAgain) {
  auto store = open();
  fs::remove_all(dir_);
  // Each of the 300 frames changes the value, so every Save has something to write and the single
  // error is not due to idle calls.
  for (int frame = 0; frame < 300; ++frame) {
    store->SetInt("highscore", frame);
    store->Save();
    store->tick(1.0 / 60);
  }
  EXPECT_EQ(errors().size(), 1u);

  fs::create_directories(dir_);
  // Up to 4000 frames, about 67 seconds, since the wait after a long run of failures may be longer
  // than after one.
  for (int frame = 0; frame < 4000 && !fs::exists(file()); ++frame) store->tick(1.0 / 60);
  EXPECT_EQ(open()->GetInt("highscore"), 299);
  // The recovery is logged as well, and once only.
  EXPECT_EQ(log_.linesStartingWith("Preferences: wrote").size(), 1u);

  fs::remove_all(dir_);  // a new fault after it worked is said again
  store->SetInt("highscore", 1000);
  store->Save();
  EXPECT_EQ(errors().size(), 2u);
}

// The folder's name was taken by a file when the game started: once it is free the records get there.
TEST_F(PreferenceStoreTest, AFolderThatCouldNotBeMadeAtStartIsMadeByALaterWrite) {
  fs::remove_all(dir_);
  // A plain file now holds the folder's name, so the store can neither create the folder nor write
  // into it.
  writeText(dir_, "not a folder");
  auto store = open();
  store->SetInt("highscore", 70);
  store->Save();
  ASSERT_EQ(errors().size(), 2u);  // the folder at start, then the write, and no more
  EXPECT_THAT(errors()[0], HasSubstr("cannot create the data folder"));

  fs::remove(dir_);
  for (int frame = 0; frame < 600 && !fs::exists(file()); ++frame) store->tick(1.0 / 60);
  EXPECT_EQ(errors().size(), 2u);
  EXPECT_EQ(open()->GetInt("highscore"), 70);
  EXPECT_EQ(log_.linesStartingWith("Preferences: wrote").size(), 1u);
}

TEST_F(PreferenceStoreTest, QuittingRetriesAFailedWrite) {
  auto store = open();
  fs::remove_all(dir_);
  store->SetInt("highscore", 5);
  store->Save();
  fs::create_directories(dir_);
  // Closing the store tries again at once, without any ticked time, so the wait after a failure
  // must not hold back this last write.
  store.reset();
  EXPECT_EQ(open()->GetInt("highscore"), 5);
}

TEST_F(PreferenceStoreTest, SettingAsideNeverOverwritesAnEarlierCopy) {
  const std::string first = "{ broken", second = "[\"also broken\"]";
  writeText(file(), first);
  // The store lives only for this statement; opening is enough to set the broken file aside.
  open();
  writeText(file(), second);  // almost always within the same second, so under the same time stamp
  open();

  std::vector<std::string> contents;
  for (const auto& name : filesInFolder()) {
    EXPECT_THAT(name, ::testing::StartsWith("prefs.json.unreadable-"));
    contents.push_back(readText(dir_ / name));
  }
  // Both texts must survive, in either order, as the test does not fix how the second copy's name
  // differs.
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre(first, second));
}

// One kind of bad file. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct UnreadableCase {
  const char* name;
  const char* text;
  const char* reason;  // part of the logged reason
};

class PreferenceStoreUnreadable : public PreferenceStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(PreferenceStoreUnreadable, IsSetAsideIntactWithOneErrorAndTheStoreStartsEmpty) {
  const std::string original = GetParam().text;
  writeText(file(), original);
  auto store = open();

  // Some cases hold a readable "highscore" or "MV" beside the fault; nothing of a refused file may
  // be taken over.
  EXPECT_FALSE(store->HasKey("highscore"));
  EXPECT_FALSE(store->HasKey("MV"));
  auto names = filesInFolder();
  ASSERT_EQ(names.size(), 1u);
  const fs::path setAside = dir_ / names[0];
  // The whole name must match: eight digits, a dash and six digits, with nothing after them when
  // no earlier copy is in the way.
  EXPECT_THAT(names[0], ::testing::MatchesRegex(R"(prefs\.json\.unreadable-[0-9]{8}-[0-9]{6})"));
  EXPECT_EQ(readText(setAside), original);

  ASSERT_EQ(errors().size(), 1u);
  // Counts lines of every level, so no further notice may go with the error.
  EXPECT_EQ(log_.lines().size(), 1u);
  EXPECT_THAT(errors()[0], HasSubstr(file().string()));
  EXPECT_THAT(errors()[0], HasSubstr(setAside.string()));
  EXPECT_THAT(errors()[0], HasSubstr(GetParam().reason));

  // The new records go to a fresh file; the old copy stays for the player to recover.
  store->SetInt("highscore", 1);
  store->Save();
  EXPECT_EQ(open()->GetInt("highscore"), 1);
  EXPECT_EQ(readText(setAside), original);
}

// Limits are passed by values just out of reach of the type: 3000000000 is above the int maximum
// of 2147483647, and 1e39 is above the largest float, about 3.4e38. The function at the end names
// each test after its case instead of a number.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, PreferenceStoreUnreadable,
    ::testing::Values(
        UnreadableCase{"BrokenJson", "{\"version\": 1, \"ints\": {\"highscore\": 12", "broken JSON at line 1"},
        UnreadableCase{"EmptyFile", "", "broken JSON"},
        UnreadableCase{"NotAnObject", "[1, 2]", "expected an object at the top, found a list of 2 items"},
        UnreadableCase{"MissingVersion", R"({"ints": {}})", "no \"version\""},
        UnreadableCase{"UnknownVersion", R"({"version": 2, "ints": {"highscore": 5}})", "the number 2"},
        UnreadableCase{"VersionAsText", R"({"version": "1"})", "the text \"1\""},
        UnreadableCase{"IntsNotAnObject", R"({"version": 1, "ints": [5]})", "\"ints\" should be an object"},
        UnreadableCase{"IntAsText", R"({"version": 1, "ints": {"highscore": "120"}})", "\"highscore\" in \"ints\""},
        UnreadableCase{"FractionInInts", R"({"version": 1, "ints": {"highscore": 1.5}})", "the number 1.5"},
        UnreadableCase{"IntTooLarge", R"({"version": 1, "ints": {"highscore": 3000000000}})", "fits an int"},
        UnreadableCase{"FloatAsBoolean", R"({"version": 1, "floats": {"MV": true}})", "\"MV\" in \"floats\""},
        UnreadableCase{"FloatTooLarge", R"({"version": 1, "floats": {"MV": 1e39}})", "fits a float"},
        UnreadableCase{"KeyOfBothKinds", R"({"version": 1, "ints": {"MV": 1}, "floats": {"MV": 0.5}})",
                       "both in \"ints\" and in \"floats\""},
        UnreadableCase{"UnknownField", R"({"version": 1, "ints": {}, "extra": 1})", "unknown field \"extra\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
