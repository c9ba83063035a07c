/*
 * Runs the shipped skeleton files through the real loader, animation state and triangle builder,
 * and checks what comes out as drawn shapes. Most checks follow one path: a SkeletonLibrary hands
 * out a skeleton, drawnAt poses it at a given time and turns the pose into vertices, and boxOf
 * reduces those to a bounding box that can be compared with sizes and ground height. The character
 * checks are driven by a table, so a new character needs a row there and a matching JSON file in
 * the content folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonLibrary.h"
#include "platform/content/ContentError.h"

using namespace platform::animation;

namespace {

const std::filesystem::path kSkeletons =
    std::filesystem::path(LEAPWAY_TEST_FIXTURES) / ".." / ".." / "content" / "skeletons";

// Starts inside out, so the first vertex sets all four sides. With no vertices left stays above
// right and empty() is true; a single point gives width 0 but is not empty.
struct Box {
  float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  bool empty() const { return left > right; }
};

Box boxOf(const std::vector<Vertex>& triangles) {
  Box box;
  for (const Vertex& v : triangles) {
    box.left = std::min(box.left, v.position.x);
    box.right = std::max(box.right, v.position.x);
    box.bottom = std::min(box.bottom, v.position.y);
    box.top = std::max(box.top, v.position.y);
  }
  return box;
}

// The pose of `animation` at `time` seconds, drawn.
std::vector<Vertex> drawnAt(const std::shared_ptr<const SkeletonData>& skeleton, std::string_view animation,
                            float time) {
  // A new state for each call keeps samples independent: asking for 0.3 s after 0.5 s needs no
  // rewinding. An empty animation name sets no track, which leaves the rest pose.
  AnimationState state(skeleton);
  if (!animation.empty()) state.setAnimation(0, animation, false);
  state.update(time);
  std::vector<Vertex> out;
  appendTriangles(state.pose(), out);
  return out;
}

enum class Origin { Feet, Centre };

struct Character {
  const char* name;
  std::vector<const char*> animations;
  Origin origin;
  float size;  // height for the runner, width for everyone else
};

void PrintTo(const Character& character, std::ostream* out) { *out << character.name; }

const std::vector<const char*> kEnemy = {"001_flying", "002_attacked", "003_dizzy"};

// Takes its list by value, so the shared kEnemy is not changed: {"002_down"} becomes a list of
// four names.
std::vector<const char*> enemyWith(std::vector<const char*> more) {
  more.insert(more.end(), kEnemy.begin(), kEnemy.end());
  return more;
}

}  // namespace

TEST(ContentSkeletons, EveryFileLoads) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSkeletons)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    // Caught per file, so one broken skeleton is reported and the rest are still loaded.
    try {
      SkeletonData::load(entry.path());
    } catch (const platform::ContentFailure& failure) {
      ADD_FAILURE() << failure.what();
    }
  }
  // Eight is the number of skeletons the tests here ask for by name: six characters, dust and
  // run_dust. It also catches a wrong folder that holds no JSON.
  EXPECT_GE(files, 8);
}

class ContentCharacter : public testing::TestWithParam<Character> {};

// Each character has what the game asks of it, stands where the game puts its origin, and
// plays every animation through without a broken vertex.
TEST_P(ContentCharacter, HasItsAnimationsSizeAndOrigin) {
  const Character& character = GetParam();
  SkeletonLibrary library(kSkeletons);
  const auto skeleton = library.get(character.name);
  for (const char* name : character.animations) EXPECT_NE(skeleton->findAnimation(name), nullptr) << name;

  const Box rest = boxOf(drawnAt(skeleton, "", 0));
  // Must stop here when nothing is drawn, because the sizes of an empty box are infinite.
  ASSERT_FALSE(rest.empty());
  // The name is a const char*, so it is made a string first; comparing it directly would compare
  // addresses.
  const float size = std::string(character.name) == "player" ? rest.height() : rest.width();
  // Allows a fifth either way: the player's 1.2 accepts heights from 0.96 to 1.44.
  EXPECT_NEAR(size, character.size, character.size * 0.2f);
  if (character.origin == Origin::Feet) {
    EXPECT_NEAR(rest.bottom, 0, 0.03f);
  } else {
    EXPECT_NEAR((rest.left + rest.right) / 2, 0, 0.12f);
    EXPECT_NEAR((rest.bottom + rest.top) / 2, 0, 0.15f);
  }

  for (const AnimationData& animation : skeleton->animations) {
    // Eleven samples from start to end, for example every 0.05 s of a 0.5 s animation. The small
    // slack keeps the last one when the added steps round to just past the duration. The duration
    // must be above 0, or t would never move on.
    for (float t = 0; t <= animation.duration + 1e-4f; t += animation.duration / 10) {
      for (const Vertex& v : drawnAt(skeleton, animation.name, t))
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << animation.name << " at " << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ContentSkeletons, ContentCharacter,
                         testing::Values(Character{"player",
                                                   {"002_run", "003_jump", "004_fall", "005_gethit", "010_faint"},
                                                   Origin::Feet,
                                                   1.2f},
                                         Character{"flyer", kEnemy, Origin::Centre, 1.0f},
                                         Character{"walker", kEnemy, Origin::Feet, 1.0f},
                                         Character{"riser", enemyWith({"002_down"}), Origin::Centre, 1.0f},
                                         Character{"shooter", kEnemy, Origin::Feet, 1.0f},
                                         Character{"sleeper", enemyWith({"000_wake"}), Origin::Feet, 0.9f}),
                         [](const testing::TestParamInfo<Character>& info) { return std::string(info.param.name); });

TEST(ContentSkeletons, DustPuffsVanishAndRunDustLoops) {
  SkeletonLibrary library(kSkeletons);
  const auto dust = library.get("dust");
  ASSERT_NE(dust->findAnimation("puff"), nullptr);
  EXPECT_FLOAT_EQ(dust->findAnimation("puff")->duration, 0.5f);
  EXPECT_FALSE(drawnAt(dust, "puff", 0.1f).empty());
  // Expects no vertices at all, not merely transparent ones.
  EXPECT_TRUE(drawnAt(dust, "puff", 0.5f).empty()) << "the puff ends invisible";

  const auto runDust = library.get("run_dust");
  AnimationState state(runDust);
  int loops = 0;
  ASSERT_NE(state.setAnimation(0, "loop", true), nullptr);
  state.current(0)->onComplete([&] { ++loops; });
  // 120 frames make two seconds, so the loop has to complete within that time for the count to
  // reach 1.
  for (int frame = 0; frame < 120; ++frame) state.update(1 / 60.0f);
  EXPECT_GE(loops, 1);
  std::vector<Vertex> out;
  appendTriangles(state.pose(), out);
  EXPECT_LT(boxOf(out).right, 0.05f) << "the puffs stay behind the feet";
}

TEST(ContentSkeletons, TheRunnerFaintsOntoTheGroundAndTheSleeperWakes) {
  SkeletonLibrary library(kSkeletons);
  const auto player = library.get("player");
  const Box lying = boxOf(drawnAt(player, "010_faint", 0.8f));
  EXPECT_GT(lying.width(), 2 * lying.height());
  EXPECT_NEAR(lying.bottom, 0, 0.05f);

  // The sleeper's wake starts from a curled-up, eyes-shut pose (the game holds it frozen) and
  // ends standing with its eyes open.
  const auto sleeper = library.get("sleeper");
  AnimationState state(sleeper);
  // With time scale 0 the full second passed to update() moves nothing, so the pose is still that
  // of time 0.
  state.setAnimation(0, "000_wake", false)->setTimeScale(0);
  state.update(1.0f);
  // Kept as a Pose of its own, since the state is moved on to the end of the animation before the
  // two are compared.
  const Pose asleep = state.pose();
  state.current(0)->setTimeScale(1);
  state.update(sleeper->findAnimation("000_wake")->duration);
  const Pose awake = state.pose();
  EXPECT_LT(std::abs(asleep.bone("body")->d), 0.8f);
  EXPECT_NEAR(std::abs(awake.bone("body")->d), 1, 0.02f);
  const int shut = sleeper->findPart("eye_a_shut"), open = sleeper->findPart("eye_a_white");
  // The part numbers index both poses below, so a part that was not found has to end the test
  // first.
  ASSERT_GE(shut, 0);
  ASSERT_GE(open, 0);
  EXPECT_TRUE(asleep.parts[shut].visible && !asleep.parts[open].visible);
  EXPECT_TRUE(awake.parts[open].visible && !awake.parts[shut].visible);
  EXPECT_NEAR(boxOf(drawnAt(sleeper, "000_wake", 0)).bottom, 0, 0.03f) << "curled up, it still sits on the ground";
}
