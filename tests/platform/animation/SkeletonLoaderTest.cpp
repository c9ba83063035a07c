/*
 * Checks that the skeleton loader reads a good file correctly and describes a bad one precisely.
 * The broken cases mostly start from one small valid document, kBase, to which patched() applies a
 * single JSON Patch edit; problemsOf then parses the text and returns the problems reported. Each
 * problem is compared by file, object path, field and part of its message. The remaining tests use
 * the disk, for a missing file and for SkeletonLibrary.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SampleSkeleton.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonLibrary.h"
#include "platform/content/ContentError.h"

using namespace platform::animation;
using platform::ContentFailure;
using platform::ContentProblem;
using testing::HasSubstr;

TEST(SkeletonLoader, ReadsBonesPartsAndAnimations) {
  const SkeletonData data = SkeletonData::parse(animation_test::kSampleSkeleton, "sample.json");

  ASSERT_EQ(data.bones.size(), 3u);
  EXPECT_EQ(data.bones[0].parent, -1);
  // Parents are stored as positions in the bone list: the hand hangs on the arm, number 1, and the
  // root has -1.
  EXPECT_EQ(data.bones[2].parent, 1);
  EXPECT_EQ(data.bones[1].position, (platform::Vec2{1, 0}));
  EXPECT_FLOAT_EQ(data.bones[1].rotation, 10);
  EXPECT_FLOAT_EQ(data.bones[1].length, 2);
  // The file gives the single number 0.5, which stands for both axes.
  EXPECT_EQ(data.bones[2].scale, (platform::Vec2{0.5f, 0.5f}));

  ASSERT_EQ(data.parts.size(), 3u);
  // The last two digits of #ff000080 are the alpha: hex 80 is 128, or about 0.5.
  EXPECT_NEAR(data.parts[0].color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(data.parts[1].color, (platform::Color{0, 0, 1, 1}));
  // A square is cut into two triangles, stored as six corner numbers.
  EXPECT_EQ(data.parts[1].triangles.size(), 6u);
  EXPECT_FALSE(data.parts[2].visible);
  // Holds part numbers from back to front. Body and badge share the default layer and keep their
  // file order; the hidden badge still has its place.
  EXPECT_EQ(data.drawOrder, (std::vector<int>{1, 2, 0})) << "the hand's higher layer puts it in front";

  const AnimationData* swing = data.findAnimation("swing");
  ASSERT_NE(swing, nullptr);
  EXPECT_FLOAT_EQ(swing->duration, 1);
  ASSERT_EQ(swing->events.size(), 2u);
  EXPECT_EQ(swing->events[0].name, "early") << "events are kept in time order";
  EXPECT_EQ(swing->bones.size(), 2u);
  EXPECT_EQ(swing->parts.size(), 2u);
  EXPECT_EQ(data.findAnimation("none"), nullptr);
}

namespace {

// Valid as it stands. The patches address it by position, such as /parts/0 or rotate/2, so adding
// or reordering entries here changes what they hit.
const nlohmann::json kBase = nlohmann::json::parse(R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "parts": [{"name": "body", "bone": "root", "type": "circle", "radius": 1, "color": "#ffffff"}],
  "animations": {"003_jump": {"duration": 1, "bones": {"arm": {"rotate": [
    {"time": 0, "value": 0}, {"time": 0.5, "value": 10}, {"time": 0.8, "value": 20}]}}}}
})");

// The patch is applied to a copy, so kBase stays the same for every case. A replace or remove
// whose path does not exist throws.
std::string patched(const char* patch) { return kBase.patch(nlohmann::json::parse(patch)).dump(2); }

// One broken document and where its problem must be reported. Object is the path to the enclosing
// item, empty for the top level, and inMessage needs to be only a fragment of the message.
struct BrokenFile {
  const char* name;
  std::string text;
  std::string object;
  std::string field;
  std::string inMessage;
};

void PrintTo(const BrokenFile& broken, std::ostream* out) { *out << broken.name; }

// An empty result means the text was accepted. Other exception types are not caught, so they fail
// the test.
std::vector<ContentProblem> problemsOf(const std::string& text) {
  try {
    SkeletonData::parse(text, "skeletons/broken.json");
  } catch (const ContentFailure& failure) {
    return failure.problems();
  }
  return {};
}

}  // namespace

class BrokenSkeletonFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenSkeletonFile, ReportsOneProblemAtItsPlace) {
  const BrokenFile& broken = GetParam();
  const auto problems = problemsOf(broken.text);
  // Exactly one: a single mistake must not set off follow-up complaints. The text is printed on
  // failure, since the patched document appears nowhere in the source.
  ASSERT_EQ(problems.size(), 1u) << broken.text;
  const ContentProblem& problem = problems[0];
  EXPECT_EQ(problem.file, "skeletons/broken.json");
  EXPECT_EQ(problem.object, broken.object);
  EXPECT_EQ(problem.field, broken.field);
  EXPECT_THAT(problem.message(), HasSubstr(broken.inMessage));
}

// The first three cases are written out in full because a patched document cannot hold them: bad
// syntax, a top-level list, and a field given twice. In the last of these the part sits on "hips",
// the second name, so the bone has to end up with that name for the repeat to be the only problem.
// The crossed outline is a bow tie whose edges (0,0)-(1,1) and (1,0)-(0,1) meet at (0.5, 0.5).
INSTANTIATE_TEST_SUITE_P(
    SkeletonLoader, BrokenSkeletonFile,
    testing::Values(
        BrokenFile{"Syntax", "{\n  \"bones\": [\n    {\"name\": \"root\",}\n  ]\n}", "", "", "line 3, column"},
        BrokenFile{"NotAnObject", "[1, 2]", "", "", "found a list of 2 items"},
        BrokenFile{"FieldGivenTwice", R"({"bones": [{"name": "root", "name": "hips"}],
                             "parts": [{"name": "dot", "bone": "hips", "type": "circle", "radius": 1, "color": "#000000"}]})",
                   "bones[0]", "name", "more than once"},
        BrokenFile{"UnknownBoneField", patched(R"([{"op": "add", "path": "/bones/1/colour", "value": 1}])"), "bones[1]",
                   "colour", "a field it does not use"},
        BrokenFile{"UnknownTopField", patched(R"([{"op": "add", "path": "/skins", "value": {}}])"), "", "skins",
                   "only the fields bones, parts, animations"},
        BrokenFile{"UnknownBoneInAnimation", patched(R"([{"op": "move", "from": "/animations/003_jump/bones/arm",
                                "path": "/animations/003_jump/bones/leg"}])"),
                   "animations[\"003_jump\"].bones", "leg", "no bone of that name"},
        BrokenFile{
            "KeyframeOutOfOrder",
            patched(R"([{"op": "replace", "path": "/animations/003_jump/bones/arm/rotate/2/time", "value": 0.4}])"),
            "animations[\"003_jump\"].bones.arm.rotate[2]", "time", "a time after 0.5"},
        BrokenFile{
            "KeyframeBeyondDuration",
            patched(R"([{"op": "replace", "path": "/animations/003_jump/bones/arm/rotate/2/time", "value": 1.5}])"),
            "animations[\"003_jump\"].bones.arm.rotate[2]", "time", "from 0 to 1"},
        BrokenFile{
            "KeyframeValueOfWrongType",
            patched(R"([{"op": "replace", "path": "/animations/003_jump/bones/arm/rotate/1/value", "value": "up"}])"),
            "animations[\"003_jump\"].bones.arm.rotate[1]", "value", "expected a number, found the text \"up\""},
        BrokenFile{
            "UnknownCurve",
            patched(R"([{"op": "add", "path": "/animations/003_jump/bones/arm/rotate/0/curve", "value": "bouncy"}])"),
            "animations[\"003_jump\"].bones.arm.rotate[0]", "curve", "\"step\""},
        BrokenFile{"RadiusOfWrongType", patched(R"([{"op": "replace", "path": "/parts/0/radius", "value": "big"}])"),
                   "parts[0]", "radius", "found the text \"big\""},
        BrokenFile{"PartOnUnknownBone", patched(R"([{"op": "replace", "path": "/parts/0/bone", "value": "tail"}])"),
                   "parts[0]", "bone", "root, arm"},
        BrokenFile{"MissingColour", patched(R"([{"op": "remove", "path": "/parts/0/color"}])"), "parts[0]", "color",
                   "found nothing"},
        BrokenFile{"BadColour", patched(R"([{"op": "replace", "path": "/parts/0/color", "value": "#ff00zz"}])"),
                   "parts[0]", "color", "#rrggbb"},
        BrokenFile{"ParentListedLater", patched(R"([{"op": "add", "path": "/bones/0/parent", "value": "arm"}])"),
                   "bones[0]", "parent", "listed before this one"},
        BrokenFile{"SameBoneNameTwice", patched(R"([{"op": "add", "path": "/bones/-", "value": {"name": "root"}}])"),
                   "bones[2]", "name", "no other bone"},
        BrokenFile{"CrossedOutline",
                   patched(R"([{"op": "replace", "path": "/parts/0", "value": {"name": "bow", "bone": "root",
                                "type": "polygon", "color": "#000000", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]}}])"),
                   "parts[0]", "points", "crosses"},
        BrokenFile{"NoDuration", patched(R"([{"op": "remove", "path": "/animations/003_jump/duration"}])"),
                   "animations[\"003_jump\"]", "duration", "above 0"}),
    [](const testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

TEST(SkeletonLoader, ReportsEveryProblemOfAFile) {
  // Two unrelated mistakes: a negative radius, and a second key at time 0, the same time as the
  // first. Key times must strictly rise. The dumped text has "animations" before "parts", as its
  // keys are sorted, yet the radius is expected first.
  const auto problems = problemsOf(patched(R"([
    {"op": "replace", "path": "/parts/0/radius", "value": -1},
    {"op": "replace", "path": "/animations/003_jump/bones/arm/rotate/1/time", "value": 0}])"));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].field, "radius");
  EXPECT_EQ(problems[1].object, "animations[\"003_jump\"].bones.arm.rotate[1]");
}

TEST(SkeletonLoader, NamesAMissingFile) {
  const auto missing = std::filesystem::temp_directory_path() / "leapway-no-such-skeleton.json";
  try {
    SkeletonData::load(missing);
    FAIL() << "a missing file must not load";
  } catch (const ContentFailure& failure) {
    ASSERT_EQ(failure.problems().size(), 1u);
    EXPECT_EQ(failure.problems()[0].file, missing.string());
    EXPECT_THAT(failure.problems()[0].note, HasSubstr("cannot be opened"));
  }
}

TEST(SkeletonLibrary, LoadsEachSkeletonOnceAndRefusesNamesThatLeaveTheFolder) {
  const auto folder = std::filesystem::temp_directory_path() / "leapway-skeleton-library-test";
  std::filesystem::create_directories(folder);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the library reads it.
  std::ofstream(folder / "arm.json") << animation_test::kSampleSkeleton;

  SkeletonLibrary library(folder);
  const auto first = library.get("arm");
  // Compares pointers: the second call must return the very same object.
  EXPECT_EQ(library.get("arm"), first);
  // Joining an absolute path to a folder drops the folder, so such a name has to be refused as
  // well as "..". "arm.json" is refused although that file exists, because names are given without
  // the extension.
  for (const char* name : {"../arm", "/etc/passwd", "", "arm.json", "a b"})
    EXPECT_THROW(library.get(name), ContentFailure) << name;
  // A well-formed name without a file fails with the same exception type.
  EXPECT_THROW(library.get("missing"), ContentFailure);
  std::filesystem::remove_all(folder);
}

TEST(SkeletonLoader, AcceptsKeysAtTheVeryEndOfADurationThatFloatsCannotHoldExactly) {
  // 0.9 as a float is about 0.89999998, slightly below the double 0.9. A key time held as a double
  // and compared with a float duration would seem to lie past the end.
  const auto problems = problemsOf(patched(R"([
    {"op": "replace", "path": "/animations/003_jump/duration", "value": 0.9},
    {"op": "replace", "path": "/animations/003_jump/bones/arm/rotate/2/time", "value": 0.9}])"));
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].message());
}
