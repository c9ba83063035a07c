// Hostile and unlucky files, one of each kind of fault, through the program as a player or a level
// builder runs it: each stops with a clear message and status 2 (content, settings, input files), or
// for the player's own prefs.json is moved aside, reported, and the game goes on. None crashes or hangs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backend/JsonSerializationOption.h"
#include "backend/VersionResponse.h"
#include "platform/Log.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

using testing_support::runLeapway;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr int kLimitSeconds = 60;  // far beyond any of these runs: only a hang gets there

// Reserving first keeps even a million repetitions to one allocation. The count must not be
// negative, since the cast would turn it into an enormous size; zero gives an empty string.
std::string repeat(const std::string& part, int times) {
  std::string out;
  out.reserve(part.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// A scene whose only object has `objectJson`.
std::string sceneWith(const std::string& objectJson) { return R"({"format": 1, "objects": [)" + objectJson + "]}"; }

// Builds the head and the tail side by side, so that each opened object and list is closed again
// around one innermost Leaf. Each level adds two brackets. With depth 40 the leaf lies at 2 for
// the scene, 80 for the levels and 1 for itself, 83 in all: under the limit of 100 for raw JSON,
// so the limit of 32 for objects is the one that answers.
std::string nestedChildren(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"name": "N)" + std::to_string(i) + R"(", "children": [)";
    close += "]}";
  }
  return sceneWith(open + R"({"name": "Leaf"})" + close);
}

// Templates T0 .. T(n-1), each a copy of the next.
void templateChain(const TempDir& dir, int n) {
  for (int i = 0; i < n; ++i) {
    // Only the last template copies nothing, so the chain ends and no name is missing. The case
    // with 30 templates expects the complaint at T12, which reaches T29 through 29 - 12 = 17
    // copies; T13 needs 16, which is still allowed.
    const std::string body = i + 1 < n ? R"({"name": "C", "template": "T)" + std::to_string(i + 1) + R"("})" : R"({"name": "End"})";
    dir.write("content/templates/T" + std::to_string(i) + ".json", R"({"format": 1, "object": )" + body + "}");
  }
  // The scene enters the chain at T0, so the templates are also in use and not merely lying in the
  // folder.
  dir.write("content/scenes/Bad.json", sceneWith(R"({"name": "Top", "template": "T0"})"));
}

// Each event is wrong in one way, with a number where the button's name belongs, so problems and
// events count alike: of 1000, the first 100 are told and 900 are summed up.
std::string badEvents(int n) {
  std::string out = "[";
  // The comma goes before each event but the first, which keeps the list valid JSON and leaves the
  // fault to the events themselves.
  for (int i = 0; i < n; ++i) out += std::string(i ? "," : "") + R"({"frame": 1, "button": 5, "state": "down"})";
  return out + "]";
}

// Lies beside every case, so that a headless run has a scene to start in that is not itself at
// fault.
const std::string kGoodScene = sceneWith(R"({"name": "Only"})");

// One row of the table: what to put on disk, how to call the program, and what must come of it.
struct BadFile {
  // Becomes part of the test's name, so it must be unique and made of letters and digits, as
  // GoogleTest requires.
  const char* name;
  std::function<void(const TempDir&)> write;  // files under the test's folder: content/, data/, input.json
  std::string args;                           // after the program's name; DIR stands for the test's folder
  int status;
  // The order does not matter, and each is matched as plain text: the space at the end of "event
  // 100 " keeps "event 1000" from counting as a match.
  std::vector<std::string> mentions;  // each must be in the output
};

std::string withFolder(std::string args, const fs::path& dir) {
  // Looks from the beginning again after each replacement, until no DIR is left, so the folder's
  // own path must not contain those three capitals. The option --data-dir is untouched because the
  // search minds case.
  for (std::size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir.string());
  return args;
}

// Looks through the whole folder without playing, so a case can put its fault in any content file.
const std::string kCheck = "--check-content --content 'DIR/content'";
// Plays the good scene for three frames, for faults that lie outside the scenes. The table below
// is built from these two strings, and globals of one source file are initialised in order, so
// both must stay above it.
const std::string kHeadless = "--headless --frames 3 --content 'DIR/content' --scene Good";

// Overflow shows up at two stages. 1e999 is beyond any double and fails while the JSON is parsed,
// so the message gives a line; 1e308 fits a double but not a float, whose largest value is about
// 3.4e38, and fails later at its field, so the message gives the object. Rows whose writer is
// empty have their fault on the command line, such as the seed 18446744073709551616, which is 2 to
// the 64th and one more than 64 bits hold.
const BadFile kBadFiles[] = {
    // 1. Numbers the JSON library cannot hold, and values of the wrong kind, in every kind of file.
    {"NumberTooLargeInAScene",
     [](const TempDir& d) { d.write("content/scenes/Bad.json", sceneWith(R"({"name": "A", "position": [1e999, 0]})")); },
     kCheck, 2, {"Bad.json", "line 1", "number overflow"}},
    {"HugeIntegerInATemplate",
     [](const TempDir& d) {
       // Four hundred nines exceed the largest double, which has 309 digits, so parsing stops
       // before the question whether "active" may be a number comes up.
       d.write("content/templates/T.json", R"({"format": 1, "object": {"name": "T", "active": )" + repeat("9", 400) + "}}");
     },
     kCheck, 2, {"T.json", "number overflow"}},
    {"NumberTooLargeInASoundRecipe",
     [](const TempDir& d) { d.write("content/sounds/s.json", R"({"volume": 1e999, "voices": []})"); },
     kCheck, 2, {"s.json", "number overflow"}},
    {"NumberTooLargeInASkeleton",
     [](const TempDir& d) { d.write("content/skeletons/k.json", R"({"bones": [{"name": "a", "length": -1e999}], "parts": []})"); },
     kCheck, 2, {"k.json", "number overflow"}},
    {"FormatAsTextInSettings", [](const TempDir& d) { d.write("content/settings.json", R"({"format": "1"})"); },
     kCheck, 2, {"settings.json", "\"format\"", "the text \"1\""}},
    {"ButtonAsNumberInInputSettings",
     [](const TempDir& d) { d.write("content/input.json", R"({"format": 1, "buttons": {"Jump": 5}})"); },
     kCheck, 2, {"input.json", "button \"Jump\"", "the number 5"}},
    {"NumberTooLargeInAnInputFile",
     [](const TempDir& d) { d.write("input.json", R"([{"frame": 1, "mouse": 0, "state": "down", "x": 1e999, "y": 1}])"); },
     kHeadless + " --input 'DIR/input.json'", 2, {"input.json", "number overflow"}},
    // 5. Nesting deeper than the game goes: refused with a message, not by a full stack.
    {"FifteenThousandNestedChildren", [](const TempDir& d) { d.write("content/scenes/Bad.json", nestedChildren(15000)); },
     kCheck, 2, {"Bad.json", "nest more than 100 deep", "line 1"}},
    {"AFieldNestedAMillionDeep",
     [](const TempDir& d) {
       // The brackets are balanced, so depth is the only fault. A reader that called itself once
       // for each level would use up its stack here.
       d.write("content/scenes/Bad.json",
               sceneWith(R"({"name": "A", "components": [{"type": "Rotate", "speed": )" + repeat("[", 1000000) +
                         repeat("]", 1000000) + "}]}"));
     },
     kCheck, 2, {"Bad.json", "nest more than 100 deep", "line 1"}},
    {"ObjectsNestedPastTheLimit", [](const TempDir& d) { d.write("content/scenes/Bad.json", nestedChildren(40)); },
     kCheck, 2, {"Bad.json", "\"children\"", "at most 32 deep"}},
    {"TemplatesCopiedInsideOneAnotherPastTheLimit", [](const TempDir& d) { templateChain(d, 30); },
     kCheck, 2, {"T12.json", "template copies inside template copies at most 16 deep", "found 17 deep"}},
    {"TemplatesNamingOneAnotherWithoutEnd", [](const TempDir& d) { templateChain(d, 5000); },
     kCheck, 2, {"more than 64 deep"}},
    {"TemplatesNamingOneAnotherInFieldsPastTheLimit",
     [](const TempDir& d) {
       // These templates name one another in a component's field instead of copying. F0 naming F1
       // is the first link, so F64 naming F65 is the 65th, one past the limit.
       for (int i = 0; i < 70; ++i)
         d.write("content/templates/F" + std::to_string(i) + ".json",
                 R"({"format": 1, "object": {"name": "F", "components": [{"type": "CollectableManager", "coinPrefab": "F)" +
                     std::to_string(i + 1) + R"("}]}})");
       // The last one names nothing, so no template is missing and the length of the chain is all
       // that is wrong.
       d.write("content/templates/F70.json", R"({"format": 1, "object": {"name": "F"}})");
     },
     kCheck, 2, {"F64.json: names the template \"F65\"", "more than 64 deep"}},
    // 6. Many problems: the first hundred, then how many more.
    {"AThousandBadInputEvents", [](const TempDir& d) { d.write("input.json", badEvents(1000)); },
     kHeadless + " --input 'DIR/input.json'", 2, {"event 100 ", "\u2026 and 900 more problems"}},
    // 7. Values that pass for numbers but break the game.
    {"APositionNoFloatHolds",
     [](const TempDir& d) { d.write("content/scenes/Bad.json", sceneWith(R"({"name": "A", "position": [1e308, 0]})")); },
     kCheck, 2, {"Bad.json", "object \"A\"", "\"position\"", "found a list of 2 items ([1e+308,0])"}},
    {"ARotationOfTwoNumbers",
     [](const TempDir& d) { d.write("content/scenes/Bad.json", sceneWith(R"({"name": "A", "rotation": [0, 90]})")); },
     kCheck, 2, {"Bad.json", "object \"A\"", "\"rotation\"", "[x, y, z]"}},
    {"APipeAmongTheScenes",
     [](const TempDir& d) { ASSERT_EQ(::mkfifo((d.path() / "content/scenes/Pipe.json").c_str(), 0600), 0); },
     kCheck, 2, {"Pipe.json", "not a regular file"}},
    {"ATouchFarOffTheScreen",
     [](const TempDir& d) { d.write("input.json", R"([{"frame": 1, "touch": 0, "phase": "began", "x": 1e300, "y": 5}])"); },
     kHeadless + " --input 'DIR/input.json'", 2, {"event 1 (frame 1)", "\"x\"", "the number 1e+300"}},
    {"AButtonNoBindingNames",
     [](const TempDir& d) { d.write("input.json", R"([{"frame": 1, "button": "Fly", "state": "down"}])"); },
     kHeadless + " --input 'DIR/input.json'", 2, {"event 1 (frame 1)", "\"button\"", "the text \"Fly\""}},
    {"ALevelRangeNoGameHas",
     [](const TempDir& d) {
       // The largest 32-bit int as the last level: each level without a scene is a problem, the
       // first 100 are told, and 2147483647 - 100 = 2147483547 remain to be counted. The space
       // after "Level-1 " tells it from Level-10.
       d.write("content/templates/Systems.json",
               R"({"format": 1, "object": {"name": "Systems", "components": [{"type": "GameSettings", "maxLvl": 2147483647}]}})");
     },
     kCheck, 2, {"Systems.json", "\"maxLvl\"", "no scene Level-1 ", "\u2026 and 2147483547 more problems"}},
    // Templates that make copies of themselves while the game runs, each copy making more.
    {"ACoinThatLaysOutItself",
     [](const TempDir& d) {
       // The shortest loop there is: the template names itself as the coin to lay out, so each
       // coin would bring more coins.
       d.write("content/templates/Coin.json",
               R"({"format": 1, "object": {"name": "Coin", "components": [{"type": "CollectableManager", "coinPrefab": "Coin", "levelSize": 100, "randomPlace": true}]}})");
       d.write("content/scenes/Bad.json", sceneWith(R"({"name": "Coins", "template": "Coin"})"));
     },
     kCheck, 2, {"Coin.json", "\"coinPrefab\"", "\"Coin\", which is this template itself or one that uses it", "without end"}},
    {"TwoTemplatesSpawningOneAnother",
     [](const TempDir& d) {
       // A loop of two steps through two component types: A names B as its coin and B names A as
       // its splash. A check that followed one kind of field, or looked at one template at a time,
       // would miss it.
       d.write("content/templates/A.json",
               R"({"format": 1, "object": {"name": "A", "components": [{"type": "CollectableManager", "coinPrefab": "B", "randomPlace": true}]}})");
       d.write("content/templates/B.json",
               R"({"format": 1, "object": {"name": "B", "components": [{"type": "SplashTrigger", "splashFab": "A"}]}})");
       // The row goes on to play this scene instead of checking the folder, so it shows that an
       // ordinary start refuses the loop too.
       d.write("content/scenes/Bad.json", sceneWith(R"({"name": "Coins", "template": "A"})"));
     },
     "--headless --frames 3 --content 'DIR/content' --scene Bad", 2, {"B.json", "\"splashFab\"", "\"A\"", "without end"}},
    // Counts that would make every frame, or the check, cost their square.
    {"FortyThousandComponentsOnOneObject",
     [](const TempDir& d) {
       // 39999 entries with a comma and a last one without it make the 40000 in the message.
       d.write("content/scenes/Bad.json",
               sceneWith(R"({"name": "A", "components": [)" + repeat(R"({"type": "Rotate"},)", 39999) + R"({"type": "Rotate"}]})"));
     },
     kCheck, 2, {"Bad.json", "object \"A\"", "at most 64 components on one object", "found 40000"}},
    {"ComponentsPastTheLimitWithThoseOfTheTemplate",
     [](const TempDir& d) {
       // 39 + 1 = 40 components here and 29 + 1 = 30 on the object itself: each is within 64, and
       // only their sum of 70 is not, so the count must include what the template brings.
       d.write("content/templates/T.json",
               R"({"format": 1, "object": {"name": "T", "components": [)" + repeat(R"({"type": "Rotate"},)", 39) + R"({"type": "Rotate"}]}})");
       d.write("content/scenes/Bad.json",
               sceneWith(R"({"name": "A", "template": "T", "components": [)" + repeat(R"({"type": "Rotate"},)", 29) + R"({"type": "Rotate"}]})"));
     },
     kCheck, 2, {"Bad.json", "found 30 and 40 from its template"}},
    // Names and values of megabytes: refused at once, and said in a line.
    {"AComponentTypeNameOfTenMebibytes",
     [](const TempDir& d) {
       // 10 shifted left by 20 is 10 times 1048576, the 10485760 bytes that the message states
       // after a few letters of the name.
       d.write("content/scenes/Bad.json", sceneWith(R"({"name": "A", "components": [{"type": ")" + std::string(10u << 20, 'R') + R"("}]})"));
     },
     kCheck, 2, {"Bad.json", "components[0].type", "RRRR\u2026", "(10485760 bytes)", "which is no component type"}},
    {"AKeyOfTenMebibytesGivenTwice",
     [](const TempDir& d) {
       // One string serves for both keys, so they are equal to the last byte, while their values
       // differ: taking either one silently would hide the other.
       const std::string key = std::string(10u << 20, 'k');
       d.write("content/scenes/Bad.json", sceneWith(R"({"name": "A", ")" + key + R"(": 1, ")" + key + R"(": 2})"));
     },
     kCheck, 2, {"Bad.json", "kkkk\u2026", "(10485760 bytes)", "more than once"}},
    // The backend's address is a setting of the content folder: its faults name that file.
    {"PlainHttpBackendInSettings",
     [](const TempDir& d) { d.write("content/settings.json", R"({"format": 1, "backendHost": "http://api.leapway.example"})"); },
     kHeadless, 2, {"settings.json", "\"backendHost\"", "not https"}},
    {"AnUnusableBackendAddressInSettings",
     [](const TempDir& d) { d.write("content/settings.json", R"({"format": 1, "backendHost": "ftp://api.leapway.example"})"); },
     kCheck, 2, {"settings.json", "\"backendHost\"", "is not a web address"}},
    {"AParticleBurstWithoutEnd",
     [](const TempDir& d) {
       // Both numbers fit a 32-bit int, so reading them succeeds and it is the range check that
       // has to stop them.
       d.write("content/scenes/Bad.json",
               sceneWith(R"({"name": "Puff", "components": [{"type": "ParticleEmitter", "burst": 2000000000, "maxParticles": 2000000000}]})"));
     },
     kCheck, 2, {"Bad.json", "\"burst\"", "\"maxParticles\"", "from 0 to 100000"}},
    {"ASeedPast64Bits", [](const TempDir&) {}, kHeadless + " --seed 18446744073709551616", 2, {"--seed", "18446744073709551616"}},
    {"AnEmptySceneName", [](const TempDir&) {}, "--headless --frames 3 --content 'DIR/content' --scene ''", 2,
     {"--scene", "not empty"}},
    // 2, 3. The player's own file: moved aside, said on the terminal, and the game goes on.
    {"ANumberTooLargeInPrefs",
     [](const TempDir& d) { d.write("data/prefs.json", R"({"version": 1, "ints": {"highscore": 1e999}})"); },
     kHeadless + " --data-dir 'DIR/data'", 0, {"prefs.json", "number overflow", "moved it to", "prefs.json.unreadable-"}},
};

class BadFiles : public ::testing::TestWithParam<BadFile> {};

// Runs the program once for each row and judges it from outside, by exit status and output alone.
TEST_P(BadFiles, StopWithAClearMessageOrAreSetAside) {
  TempDir dir;
  dir.write("content/scenes/Good.json", kGoodScene);
  // Comes after Good.json, so content/scenes already exists; the row with the pipe relies on that,
  // because mkfifo creates no folders.
  GetParam().write(dir);
  const auto run = runLeapway(withFolder(GetParam().args, dir.path()), kLimitSeconds);
  EXPECT_EQ(run.status, GetParam().status) << run.output;
  for (const auto& words : GetParam().mentions) EXPECT_THAT(run.output, ::testing::HasSubstr(words));
  // Leaves room for a hundred problems told one by one and a few lines around them.
  EXPECT_LT(std::count(run.output.begin(), run.output.end(), '\n'), 120) << "a page of messages at most";
  // 64 shifted left by 10 is 65536 bytes, so a single ten-mebibyte name quoted in full would fail
  // here even though it adds only one line.
  EXPECT_LT(run.output.size(), 64u << 10) << "and no line that repeats a huge value";
}

// Names each test after its row instead of its index, so a failing case can be found and run by
// name.
INSTANTIATE_TEST_SUITE_P(Hardening, BadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// 4. A FIFO where prefs.json should be: opening it for reading would wait for a writer forever.
TEST(BadPrefs, AFifoIsMovedAsideWithoutWaitingAndTheLineReachesThePlayer) {
  TempDir dir;
  // mkfifo needs the folder to be there, and nothing else in this test creates it.
  fs::create_directories(dir.path() / "data");
  dir.write("content/scenes/Good.json", kGoodScene);
  ASSERT_EQ(::mkfifo((dir.path() / "data/prefs.json").c_str(), 0600), 0);
  const auto run = runLeapway(withFolder(kHeadless + " --data-dir 'DIR/data'", dir.path()), kLimitSeconds);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::HasSubstr("it is not a regular file"));
  EXPECT_THAT(run.output, ::testing::HasSubstr("moved it to"));
  // A single entry shows two things: the old name is free again, and the run left no new
  // prefs.json beside the moved one. What follows the dash is not fixed here, so only the start of
  // the name is compared.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path() / "data")) names.push_back(entry.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_THAT(names[0], ::testing::StartsWith("prefs.json.unreadable-"));
  // It is still a FIFO under the new name, so it was renamed and not replaced by an ordinary file.
  EXPECT_TRUE(fs::is_fifo(dir.path() / "data" / names[0])) << "moved, never deleted";
}

// 3. The moved-aside line is logged before the run's outputs exist; the trace has it too.
TEST(BadPrefs, TheMovedAsideLineReachesTheTraceOfAHeadlessRun) {
  TempDir dir;
  dir.write("content/scenes/Good.json", kGoodScene);
  dir.write("data/prefs.json", "{ broken");
  const auto run = runLeapway(withFolder(kHeadless + " --data-dir 'DIR/data' --trace 'DIR/trace.jsonl'", dir.path()),
                              kLimitSeconds);
  // Asserted and not merely expected, since the trace of a failed run would say nothing about the
  // message.
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream trace(dir.path() / "trace.jsonl");
  // Only the first line is read: the message must be in the entry for frame 0, and one that came
  // with a later frame would fail.
  std::string first;
  std::getline(trace, first);
  EXPECT_THAT(first, ::testing::HasSubstr(R"("frame":0)"));
  EXPECT_THAT(first, ::testing::HasSubstr("moved it to"));
}

// The fixtures of tests/fixtures/fuzz/ are what fuzzing once found: each still ends with a message or
// a run, never a crash (scripts/fuzz adds new ones).
TEST(FuzzFixtures, EveryFindingEndsInAMessageOrARun) {
  // Each folder under fuzz is named after the kind of input it holds, and that name decides below
  // how its fixtures reach the code.
  const fs::path root = fs::path(LEAPWAY_TEST_FIXTURES) / "fuzz";
  int checked = 0;
  for (const auto& target : fs::directory_iterator(root)) {
    for (const auto& fixture : fs::directory_iterator(target.path())) {
      // A new folder for each fixture, so that no earlier finding lies beside this one and changes
      // the outcome.
      TempDir dir;
      const std::string kind = target.path().filename().string();
      if (kind == "answer") {  // read as the client reads the backend's answers: null or a record, never a crash
        // This kind runs inside the test process, with a log of its own for each fixture. The
        // result is dropped: what counts is that the call returns and has logged exactly one line.
        platform::Log log;
        game::JsonSerializationOption json(log);
        json.Deserialize<game::VersionResponse>(testing_support::readFile(fixture.path()));
        EXPECT_EQ(log.lines().size(), 1u) << fixture.path();
        ++checked;
        continue;
      }
      // Serves templates, skeletons and sounds, which only have to lie in the content folder to be
      // checked. A kind that no branch names would be checked with Good.json alone, so a new
      // fixture folder needs its own branch.
      std::string args = kCheck;
      dir.write("content/scenes/Good.json", kGoodScene);
      // copy_file does not create folders; content/scenes is there already, through Good.json.
      for (const char* folder : {"templates", "skeletons", "sounds"}) fs::create_directories(dir.path() / "content" / folder);
      if (kind == "scene") {
        fs::copy_file(fixture.path(), dir.path() / "content/scenes/Fuzz.json");
        args = "--headless --frames 30 --content 'DIR/content' --scene Fuzz";  // checked, then played
      }
      else if (kind == "template") fs::copy_file(fixture.path(), dir.path() / "content/templates/Fuzz.json");
      else if (kind == "skeleton") fs::copy_file(fixture.path(), dir.path() / "content/skeletons/fuzz.json");
      else if (kind == "sound") fs::copy_file(fixture.path(), dir.path() / "content/sounds/fuzz.json");
      else if (kind == "input") args = kHeadless + " --input '" + fixture.path().string() + "'";
      else if (kind == "prefs") {
        fs::create_directories(dir.path() / "data");
        fs::copy_file(fixture.path(), dir.path() / "data/prefs.json");
        // Prefs are read by a run and not by the content check, so this needs the good scene to
        // play.
        args = kHeadless + " --data-dir 'DIR/data'";
      }
      const auto run = runLeapway(withFolder(args, dir.path()), kLimitSeconds);
      // Either ending is right, as a finding may be refused or turn out to be usable; a crash
      // gives another status.
      EXPECT_TRUE(run.status == 0 || run.status == 2) << fixture.path() << " ended with " << run.status << "\n" << run.output;
      ++checked;
    }
  }
  // Keeps the test from passing when the folders are empty and no fixture was tried.
  EXPECT_GT(checked, 0);
}

}  // namespace
