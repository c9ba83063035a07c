/*
 * Renders sound recipes, written as JSON text, into clips and judges the result by measuring the
 * samples: length, pitch and peak, with no stored audio to compare against. Recipes meant to fail
 * go through a helper that turns the thrown ContentFailure into a list of problems, which a table
 * of cases then checks for place and wording. The library tests write recipes into a temporary
 * folder made afresh for each test. The last test renders the game's own sounds, so an edit to a
 * recipe can fail it just as an edit to code can.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "AudioTestClips.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipLoader.h"
#include "platform/content/ContentError.h"

namespace platform::audio {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Times are in seconds. The end is exclusive, so slices 0 to 0.5 and 0.5 to 1 share no sample.
// Nothing is clamped: both times must lie within the clip.
std::vector<float> slice(const AudioClip& clip, double from, double to) {
  const auto& s = clip.samples();
  return {s.begin() + testing::framesIn(from), s.begin() + testing::framesIn(to)};
}

// Takes absolute values, so a negative half-wave counts as much as a positive one. An empty vector
// gives 0.
float peak(const std::vector<float>& samples) {
  float out = 0;
  for (float s : samples) out = std::max(out, std::fabs(s));
  return out;
}

// The rendered clip is dropped, as only the failure matters. The file name passed here is the one
// GivesOneClearProblem expects back. ADD_FAILURE is used because FAIL returns without a value and
// would not compile here; the empty list then stops the callers at their size check, before they
// index into it.
std::vector<ContentProblem> problemsOf(const std::string& text) {
  try {
    clipFromRecipe(text, "broken", "sounds/broken.json");
  } catch (const ContentFailure& failure) {
    return failure.problems();
  }
  ADD_FAILURE() << "no ContentFailure for " << text;
  return {};
}

// --- good recipes --------------------------------------------------------------------------------

TEST(SoundRecipe, ToneHasItsPitchLengthAndVolume) {
  const AudioClip clip = clipFromRecipe(R"({
    "volume": 0.5,
    "voices": [{ "wave": "sine", "frequency": "A4", "duration": 0.5, "volume": 0.8,
                 "envelope": { "attack": 0, "release": 0 } }]
  })",
                                        "tone", "tone.json");
  EXPECT_EQ(clip.name(), "tone");
  EXPECT_NEAR(clip.length(), 0.5, 1e-3);
  EXPECT_NEAR(testing::frequencyOf(clip.samples()), 440, 5);
  // The recipe's volume and the voice's multiply: 0.5 * 0.8 = 0.4.
  EXPECT_NEAR(peak(clip.samples()), 0.4, 0.01);
}

TEST(SoundRecipe, SlideMovesThePitchFromStartToEnd) {
  const AudioClip clip = clipFromRecipe(R"({"voices": [{ "wave": "square", "frequency": 200, "slideTo": 800,
    "duration": 1, "envelope": { "release": 0 } }]})",
                                        "slide", "slide.json");
  // The pitch moves by equal ratios, not equal steps: 200 to 800 Hz is a factor of 4, so at time t
  // it is 200 * 4^t. Each slice is compared with the pitch at its middle: about 214 Hz at 0.05 s
  // and 746 Hz at 0.95 s.
  EXPECT_NEAR(testing::frequencyOf(slice(clip, 0.0, 0.1)), 200 * std::pow(4.0, 0.05), 15);
  EXPECT_NEAR(testing::frequencyOf(slice(clip, 0.9, 1.0)), 200 * std::pow(4.0, 0.95), 25);
}

TEST(SoundRecipe, NotesFollowTheTempoWithRestsAndMixedVoices) {
  // 120 beats per minute: a beat is half a second.
  const AudioClip clip = clipFromRecipe(R"({
    "tempo": 120,
    "voices": [
      { "wave": "triangle", "volume": 0.5, "envelope": { "attack": 0, "release": 0 }, "notes": ["A4", "rest", "A5:2"] },
      { "wave": "sine", "start": 1.0, "volume": 0.25, "envelope": { "attack": 0, "release": 0 }, "notes": ["-:1/2", "E6:1/2"] }
    ]
  })",
                                        "tune", "tune.json");
  // At half a second a beat, the first voice plays A4 until 0.5, rests until 1.0 and holds A5 for
  // two beats until 2.0. The second voice's start is in seconds, not beats: it rests from 1.0 to
  // 1.25 and plays E6 until 1.5, so the first voice sets the length.
  EXPECT_NEAR(clip.length(), 2.0, 1e-3);
  EXPECT_NEAR(testing::frequencyOf(slice(clip, 0.0, 0.5)), 440, 5);
  // Exactly zero can be asked for because A4 has no release that would ring on into the rest.
  EXPECT_EQ(peak(slice(clip, 0.5, 1.0)), 0.0f);
  EXPECT_NEAR(testing::frequencyOf(slice(clip, 1.0, 1.25)), 880, 10);
  EXPECT_NEAR(peak(slice(clip, 1.0, 1.25)), 0.5f, 0.01f);
  EXPECT_NEAR(peak(slice(clip, 1.25, 1.5)), 0.75f, 0.01f) << "the second voice adds on top";
}

// The tone runs from 0.9 to 1.2 s in a clip of 1 s, so 0.2 s of it passes the end. With the flag
// on, that tail is mixed into 0.0 to 0.2; with it off, the tail is dropped and the start stays
// silent.
TEST(SoundRecipe, LoopableRecipeFoldsItsTailOntoTheStart) {
  const std::string recipe = R"({"length": 1, "loopable": %s, "voices": [{ "wave": "sine", "frequency": 440,
    "start": 0.9, "duration": 0.3, "envelope": { "attack": 0, "release": 0 } }]})";
  auto withLoopable = [&](const char* flag) {
    // Works on a copy, so the placeholder is still there for the second call.
    std::string text = recipe;
    text.replace(text.find("%s"), 2, flag);
    return clipFromRecipe(text, "loop", "loop.json");
  };
  const AudioClip folded = withLoopable("true");
  const AudioClip cut = withLoopable("false");
  EXPECT_NEAR(folded.length(), 1.0, 1e-3);
  EXPECT_NEAR(cut.length(), 1.0, 1e-3);
  EXPECT_GT(peak(slice(folded, 0.0, 0.2)), 0.9f);
  EXPECT_EQ(peak(slice(cut, 0.0, 0.2)), 0.0f);
}

TEST(SoundRecipe, SameRecipeGivesTheSameSamples) {
  const std::string text = R"({"voices": [{ "wave": "noise", "frequency": 3000, "slideTo": 200, "duration": 0.2,
    "seed": 7 }]})";
  // Compared bit for bit, noise included. The two names differ, so neither name may influence the
  // samples.
  EXPECT_EQ(clipFromRecipe(text, "a", "a.json").samples(), clipFromRecipe(text, "b", "b.json").samples());
}

// --- broken recipes ------------------------------------------------------------------------------

struct BrokenCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  std::string label;
  std::string text;
  // Path to the faulty object within the recipe, such as voices[1].envelope; empty for the top
  // level.
  std::string object;
  // Empty when the object as a whole is at fault, such as one note in a list or text that does not
  // parse.
  std::string field;
  // Only a part of the message, so the words around it can change without breaking the case.
  std::string inMessage;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BrokenCase.
// Failures then show the label instead of the object's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.label; }

class BrokenRecipe : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecipe, GivesOneClearProblem) {
  const BrokenCase& c = GetParam();
  const auto problems = problemsOf(c.text);
  // Exactly one problem also means that a single mistake sets off no follow-up reports. On a
  // mismatch the whole list is printed.
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : ContentFailure(problems).what());
  EXPECT_EQ(problems[0].file, "sounds/broken.json");
  EXPECT_EQ(problems[0].object, c.object);
  EXPECT_EQ(problems[0].field, c.field);
  EXPECT_THAT(problems[0].message(), HasSubstr(c.inMessage));
}

// The fields of a valid voice without their braces, so that a case can append one more field after
// a comma.
const char* kTone = R"("wave": "sine", "frequency": 440, "duration": 0.1)";

// Puts a valid voice first, so the voice under test is voices[1] and a wrong index would show. The
// top fields are pasted straight before "voices" and must therefore end in a comma; the voice
// fields must not.
std::string recipeWithVoice(const std::string& voiceFields, const std::string& topFields = "") {
  return "{" + topFields + R"("voices": [{)" + kTone + "}, {" + voiceFields + "}]}";
}

// Two rows need arithmetic. TooLong starts at 100 s and lasts 119 s: each is under 120, but the
// end at 219 s is not. In RunawayNotesUnderAShortLoop, 64 beats at 20 per minute take 192 s, which
// is refused although the loop is only 1 s long, so the limit applies before the tail is folded.
INSTANTIATE_TEST_SUITE_P(
    SoundRecipe, BrokenRecipe,
    ::testing::Values(
        BrokenCase{"SyntaxError", "{\n  \"voices\": [\n  }\n", "", "", "not valid JSON at line 3, column 3"},
        BrokenCase{"EmptyFile", "", "", "", "not valid JSON at line 1, column 1"},
        BrokenCase{"NotAnObject", "[1, 2]", "", "", "found a list of 2 items"},
        BrokenCase{"UnknownTopField", recipeWithVoice(kTone, R"("volum": 1,)"), "", "volum", "unknown field"},
        BrokenCase{"UnknownVoiceField",
                   recipeWithVoice(R"("wave": "sine", "frequncy": 440, "frequency": 440, "duration": 1)"), "voices[1]",
                   "frequncy", "unknown field"},
        BrokenCase{"UnknownEnvelopeField", recipeWithVoice(std::string(kTone) + R"(, "envelope": {"sustian": 1})"),
                   "voices[1].envelope", "sustian", "\"sustain\""},
        BrokenCase{"WrongType", recipeWithVoice(std::string(kTone) + R"(, "volume": "loud")"), "voices[1]", "volume",
                   "expected a volume from 0 to 1, found the text \"loud\""},
        BrokenCase{"OutOfRange", recipeWithVoice(kTone, R"("volume": 1.5,)"), "", "volume", "found the number 1.5"},
        BrokenCase{"UnknownWave", recipeWithVoice(R"("wave": "sawtooth", "frequency": 440, "duration": 0.1)"),
                   "voices[1]", "wave", "found the text \"sawtooth\""},
        BrokenCase{"BadFrequency", recipeWithVoice(R"("wave": "sine", "frequency": "Z9", "duration": 0.1)"),
                   "voices[1]", "frequency", "note name such as"},
        BrokenCase{"BadNoteName",
                   recipeWithVoice(R"("wave": "sine", "notes": ["C5", "D5", "E5", "H5"])", R"("tempo": 120,)"),
                   "voices[1].notes[3]", "", "found the text \"H5\""},
        BrokenCase{"BadNoteLength", recipeWithVoice(R"("wave": "sine", "notes": ["C5:0"])", R"("tempo": 120,)"),
                   "voices[1].notes[0]", "", "length in beats"},
        BrokenCase{"NotesWithoutTempo", recipeWithVoice(R"("wave": "sine", "notes": ["C5"])"), "", "tempo",
                   "since a voice plays notes"},
        BrokenCase{"NotesAndTone",
                   recipeWithVoice(R"("wave": "sine", "notes": ["C5"], "duration": 1)", R"("tempo": 90,)"), "voices[1]",
                   "duration", "either a tone or a \"notes\" list"},
        BrokenCase{"ToneWithoutDuration", recipeWithVoice(R"("wave": "sine", "frequency": 440)"), "voices[1]",
                   "duration", "how long the tone is held"},
        BrokenCase{"DutyOnSine", recipeWithVoice(std::string(kTone) + R"(, "duty": 0.25)"), "voices[1]", "duty",
                   "only square waves"},
        BrokenCase{"LoopableWithoutLength", recipeWithVoice(kTone, R"("loopable": true,)"), "", "loopable",
                   "where the loop wraps"},
        BrokenCase{"NoVoices", R"({"volume": 1})", "", "voices", "expected a list of voices"},
        BrokenCase{"TooLong", recipeWithVoice(R"("wave": "sine", "frequency": 440, "duration": 119, "start": 100)"), "",
                   "voices", "sound lasting at most 120 seconds, found 219.0 seconds"},
        BrokenCase{
            "RunawayNotesUnderAShortLoop",
            recipeWithVoice(R"("wave": "sine", "notes": ["C5:64"])", R"("tempo": 20, "length": 1, "loopable": true,)"),
            "", "voices", "sound lasting at most 120 seconds"}),
    [](const auto& info) { return info.param.label; });

TEST(SoundRecipe, ListsEveryProblemOfAFileAtOnce) {
  const auto problems = problemsOf(R"({"voices": [{ "wave": "sine", "frequency": -3, "duration": "long" },
                                                  { "wave": "organ", "duration": 1, "frequency": 440 }]})");
  // A bad field stops neither the rest of its voice nor the next voice from being checked, and the
  // problems come in the order of the voices.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].field, "frequency");
  EXPECT_EQ(problems[1].field, "duration");
  EXPECT_EQ(problems[2].object, "voices[1]");
  EXPECT_EQ(problems[2].field, "wave");
}

// --- files and the library -----------------------------------------------------------------------

class ClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps test runs going on at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("leapway-sounds-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line runs. It creates no folders: a subfolder in the name must exist already.
  void write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

  fs::path folder;
};

const char* kBeep = R"({"voices": [{ "wave": "square", "frequency": "C6", "duration": 0.05 }]})";

TEST_F(ClipLibraryTest, LoadsARecipeFileNamedAfterIt) {
  write("beep.json", kBeep);
  const AudioClip clip = loadClip(folder / "beep.json");
  EXPECT_EQ(clip.name(), "beep");
  EXPECT_GT(clip.frameCount(), 0u);
}

TEST_F(ClipLibraryTest, MissingFileNamesIt) {
  try {
    loadClip(folder / "gone.json");
    FAIL() << "no ContentFailure";
  } catch (const ContentFailure& failure) {
    // A file that cannot be read is reported through the same exception as a broken recipe, so
    // callers need only one handler.
    ASSERT_EQ(failure.problems().size(), 1u);
    EXPECT_THAT(failure.what(), HasSubstr((folder / "gone.json").string()));
    EXPECT_THAT(failure.what(), HasSubstr("cannot be read"));
  }
}

TEST_F(ClipLibraryTest, RendersOnceAndKeepsTheClip) {
  write("beep.json", kBeep);
  ClipLibrary library(folder);
  const auto first = library.get("beep");
  // With the file gone, the second get can only answer from what the library kept.
  fs::remove(folder / "beep.json");
  EXPECT_EQ(library.get("beep"), first);
}

TEST_F(ClipLibraryTest, RefusesNamesThatAreNotPlainWords) {
  fs::create_directories(folder / "inner");
  write("inner/beep.json", kBeep);
  // Rooted one level down so that "../inner/beep" would lead to a real recipe: the refusal must
  // come from the name, not from a missing file. The last check shows that the same recipe loads
  // under its plain name.
  ClipLibrary library(folder / "inner");
  for (const std::string name : {"../inner/beep", "/etc/passwd", "", "beep.json", "a b"})
    EXPECT_THROW(library.get(name), ContentFailure) << name;
  EXPECT_NO_THROW(library.get("beep"));
}

TEST_F(ClipLibraryTest, LoadAllKeepsTheGoodRecipesAndReportsEveryBrokenOne) {
  write("beep.json", kBeep);
  write("bad1.json", "{");
  write("bad2.json", R"({"voices": [{ "wave": "harp", "frequency": 440, "duration": 1 }]})");
  write("notes.txt", "not a recipe");
  ClipLibrary library(folder);
  try {
    library.loadAll();
    FAIL() << "no ContentFailure";
  } catch (const ContentFailure& failure) {
    // Two problems, not three: notes.txt is passed over because it is no recipe. The order by file
    // name is part of what is checked.
    ASSERT_EQ(failure.problems().size(), 2u);
    EXPECT_THAT(failure.problems()[0].file, HasSubstr("bad1.json"));
    EXPECT_THAT(failure.problems()[1].file, HasSubstr("bad2.json"));
  }
  // The exception comes after the good recipes are stored, so the library remains usable with
  // them.
  EXPECT_EQ(library.names(), std::vector<std::string>{"beep"});
}

// --- the game's own sounds -----------------------------------------------------------------------

TEST(GameSounds, EveryRecipeRendersAndTheMusicLoopsForEightToTwentySeconds) {
  ClipLibrary library(fs::path(LEAPWAY_CONTENT_DIR) / "sounds");
  // Stops the test here if a recipe is broken, since the measurements below need every clip.
  ASSERT_NO_THROW(library.loadAll());
  // A fixed list: a new sound is rendered by loadAll, but its peak is checked only once it is
  // named here. Music must be added to the list below as well to have its length checked.
  for (const char* name : {"coin", "death", "enemy_trigger", "enemy_death", "enemy_idle", "badge", "rocket",
                           "projectile", "menu_music", "level_music", "meadow_music", "snow_music", "forest_music",
                           "launch_music"}) {
    const auto clip = library.get(name);
    EXPECT_GT(peak(clip->samples()), 0.1f) << name;
    EXPECT_LE(peak(clip->samples()), 0.8f) << name << " leaves room for other sounds";
  }
  for (const char* music : {"menu_music", "level_music", "meadow_music", "snow_music", "forest_music", "launch_music"}) {
    EXPECT_GE(library.get(music)->length(), 8.0) << music;
    EXPECT_LE(library.get(music)->length(), 20.0) << music;
  }
  EXPECT_LT(library.get("coin")->length(), 0.5);
}

}  // namespace
}  // namespace platform::audio
