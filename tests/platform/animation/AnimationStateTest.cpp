/*
 * Plays the animations of a small sample skeleton and checks poses, queues, loops, listeners and
 * time scale by stepping the state with chosen times. An entry is set or queued on a track, update
 * moves the tracks on and calls the listeners, and pose gives the bones and parts for the time
 * reached. The expected numbers rest on three durations: swing lasts 1 s, short 0.5 s and other
 * 0.25 s. The arm rests at 10 degrees; short turns it evenly to 60, while other holds it at -10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SampleSkeleton.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonData.h"

using namespace platform::animation;
using platform::Vec2;

TEST(Timeline, BlendsLinearlyStepsAndEases) {
  Timeline<float> timeline;
  timeline.keys = {{0, 0, Curve::Linear}, {1, 10, Curve::Step}, {2, 20, Curve::Smooth}, {3, 30, Curve::Linear}};
  struct Case {
    float time, value;
  };
  // A key's curve governs the stretch up to the next key, so the step key at 1 holds 10 until 2.
  // The smooth one eases by 3t² - 2t³: at 2.25, t is 0.25, which gives 0.15625 and so 20 + 1.5625.
  // Times outside the keys take the nearest end value.
  for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 5}, Case{1, 10}, Case{1.9f, 10}, Case{2, 20},
                        Case{2.25f, 21.5625f}, Case{2.5f, 25}, Case{3, 30}, Case{4, 30}})
    EXPECT_NEAR(timeline.sample(c.time), c.value, 1e-4) << "at " << c.time;
}

class AnimationStateTest : public testing::Test {
 protected:
  // Must be declared before the state, which is built from it, because members are initialized in
  // order of declaration.
  std::shared_ptr<const SkeletonData> skeleton = animation_test::sampleSkeleton();
  AnimationState state{skeleton};

  float armRotation() const { return state.pose().bone("arm")->rotation(); }
};

TEST_F(AnimationStateTest, PosesBonesFromTheRestPoseAndTheRoot) {
  state.setAnimation(0, "swing", false);
  state.update(0.25f);
  // Rotation is added to the rest rotation (10), translation to the rest position (1, 0).
  const Pose pose = state.pose({{10, 0}, 0, {-1, 1}});
  const BoneTransform* arm = pose.bone("arm");
  const BoneTransform* hand = pose.bone("hand");
  // The rest rotation of 10 plus 45 from the animation at 0.25 s. The hand sits 2 units along the
  // arm in that direction.
  const float angle = 55 * platform::kDegToRad;
  EXPECT_NEAR(arm->position().x, 10 - 1.5f, 1e-5);
  EXPECT_NEAR(arm->position().y, 1, 1e-5);
  EXPECT_NEAR(hand->position().x, 10 - (1.5f + 2 * std::cos(angle)), 1e-5) << "a negative root scale mirrors";
  EXPECT_NEAR(hand->position().y, 1 + 2 * std::sin(angle), 1e-5);
  // The hand's own scale (0.5) times the animated factor (1.5, 1.25).
  const Vec2 unitX = {hand->a, hand->c}, unitY = {hand->b, hand->d};
  // The lengths of the matrix columns give the scale free of rotation and mirroring: 0.5 × 1.5 =
  // 0.75 and 0.5 × 1.25 = 0.625.
  EXPECT_NEAR(std::hypot(unitX.x, unitX.y), 0.75f, 1e-5);
  EXPECT_NEAR(std::hypot(unitY.x, unitY.y), 0.625f, 1e-5);

  const PartLook& body = pose.parts[skeleton->findPart("body")];
  EXPECT_NEAR(body.color.r, 0.25f, 1e-5);
  EXPECT_NEAR(body.color.a, 0.875f, 1e-5);
  EXPECT_TRUE(pose.parts[skeleton->findPart("badge")].visible);

  state.update(0.5f);  // a step key holds its value until the next key
  // At 0.75 s the arm is at 10 + 90.
  EXPECT_NEAR(armRotation(), 100, 1e-3);
}

TEST_F(AnimationStateTest, AnUnknownAnimationOrTrackChangesNothing) {
  TrackEntry* playing = state.setAnimation(0, "short", true);
  EXPECT_EQ(state.setAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(state.addAnimation(0, "dance", true, 0), nullptr);
  EXPECT_EQ(state.setAnimation(-1, "short", true), nullptr);
  // Tracks run from 0 to kMaxTracks - 1, so this is the first index past the end.
  EXPECT_EQ(state.setAnimation(AnimationState::kMaxTracks, "short", true), nullptr);
  // A refused call must leave the running entry playing and not clear the track first.
  EXPECT_EQ(state.current(0), playing);
  EXPECT_EQ(state.current(1), nullptr);
}

TEST_F(AnimationStateTest, QueuedEntryStartsWhenANonLoopingOneCompletes) {
  int completions = 0;
  state.setAnimation(0, "short", false)->onComplete([&] { ++completions; });
  TrackEntry* next = state.addAnimation(0, "other", true, 0);
  // A delay of 0 asks to start when the entry before completes, and it is resolved at once to that
  // entry's duration.
  EXPECT_FLOAT_EQ(next->delay(), 0.5f);

  state.update(0.3f);
  EXPECT_EQ(state.current(0)->animationName(), "short");
  state.update(0.3f);
  EXPECT_EQ(state.current(0), next);
  EXPECT_NEAR(next->trackTime(), 0.1f, 1e-5) << "the queued entry gets the rest of the step";
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(armRotation(), 10 - 20, 1e-3);
}

TEST_F(AnimationStateTest, QueuedAfterALoopStartsAtTheEndOfTheLoopUnderWay) {
  state.setAnimation(0, "short", true);
  state.update(0.7f);  // in the second loop
  TrackEntry* next = state.addAnimation(0, "other", false, 0);
  // At 0.7 s the second loop is under way, so the delay becomes its end, 2 × 0.5 s. The updates
  // then reach 0.9 s, still too early, and 1.1 s, which is 0.1 s into the new entry.
  EXPECT_FLOAT_EQ(next->delay(), 1.0f);
  state.update(0.2f);
  EXPECT_EQ(state.current(0)->animationName(), "short");
  state.update(0.2f);
  EXPECT_EQ(state.current(0), next);
  EXPECT_NEAR(next->trackTime(), 0.1f, 1e-5);
}

TEST_F(AnimationStateTest, APositiveDelayCountsFromTheStartOfTheEntryBefore) {
  state.setAnimation(0, "short", false);
  TrackEntry* cut = state.addAnimation(0, "swing", false, 0.2f);
  TrackEntry* after = state.addAnimation(0, "other", false, 0);
  // The cut falls at 0.2 s, so swing has played 0.05 s. It ends at 1.2 s, and the update to 1.25 s
  // leaves 0.05 s for the third entry.
  state.update(0.25f);
  EXPECT_EQ(state.current(0), cut) << "a delay shorter than the duration cuts the entry off";
  EXPECT_NEAR(cut->trackTime(), 0.05f, 1e-5);
  state.update(1.0f);
  EXPECT_EQ(state.current(0), after) << "queued after a queued entry: starts when that one completes";
  EXPECT_NEAR(after->trackTime(), 0.05f, 1e-5);
}

TEST_F(AnimationStateTest, AQueueOnAnEmptyTrackWaitsForItsDelay) {
  TrackEntry* later = state.addAnimation(0, "short", false, 0.5f);
  state.update(0.4f);
  EXPECT_EQ(state.current(0), nullptr);
  state.update(0.2f);
  EXPECT_EQ(state.current(0), later);
  EXPECT_NEAR(later->trackTime(), 0.1f, 1e-5);
}

TEST_F(AnimationStateTest, CompletesOnceWhenNotLoopingAndAtEveryLoopOtherwise) {
  int once = 0, looped = 0;
  state.setAnimation(0, "short", false)->onComplete([&] { ++once; });
  state.setAnimation(1, "other", true)->onComplete([&] { ++looped; });
  // Thirty fixed steps of 1/60 s make 0.5 s only up to rounding: the end still counts as reached.
  int frames = 0;
  // The cap of 100 frames ends the loop if the completion never comes.
  while (once == 0 && frames < 100) {
    state.update(1 / 60.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(looped, 2);
  for (int i = 0; i < 60; ++i) state.update(1 / 60.0f);
  EXPECT_EQ(once, 1);
  // After 1.5 s in all, an animation of 0.25 s has ended six times.
  EXPECT_EQ(looped, 6);
  state.update(1.0f);  // one long step passes four loops
  EXPECT_EQ(looped, 10);
}

TEST_F(AnimationStateTest, AListenerAddedLaterOrOnAQueuedEntryIsHeard) {
  // Nothing listens for 0.7 s: the tracks only move on; then the loop's and a queued entry's listeners.
  TrackEntry* loop = state.setAnimation(0, "short", true);
  state.update(0.7f);
  EXPECT_NEAR(loop->trackTime(), 0.7f, 1e-6);
  int loops = 0, queued = 0;
  loop->onComplete([&] { ++loops; });
  state.update(0.2f);
  // The loop's end at 0.5 s came before the listener was added and must not be told afterwards; at
  // 0.9 s the next end is still ahead.
  EXPECT_EQ(loops, 0);
  state.update(0.2f);
  EXPECT_EQ(loops, 1) << "the loop's end at 1.0 s";
  state.clearTrack(0);
  state.addAnimation(1, "other", false, 0.1f)->onComplete([&] { ++queued; });
  state.update(0.2f);
  EXPECT_EQ(queued, 0);
  state.update(0.2f);
  EXPECT_EQ(queued, 1) << "waited 0.1 s, played 0.25 s";
}

TEST_F(AnimationStateTest, ListenersSeeTheEndOfTheFrame) {
  TrackEntry* entry = state.setAnimation(0, "short", false);
  float timeSeen = -1, rotationSeen = 0;
  entry->onComplete([&] {
    timeSeen = entry->animationTime();
    rotationSeen = armRotation();
  });
  state.update(0.6f);
  // The step overshoots by 0.1 s, but the listener finds the time held at the end. It also reads
  // the pose from inside update, so the tracks must have moved on before any listener is called.
  EXPECT_FLOAT_EQ(timeSeen, 0.5f);
  EXPECT_NEAR(rotationSeen, 60, 1e-3);
}

TEST_F(AnimationStateTest, NamedEventsFireInTimeOrderOnEveryLoop) {
  std::vector<std::string> seen;
  TrackEntry* entry = state.setAnimation(0, "swing", true);
  entry->onEvent([&](std::string_view name) { seen.emplace_back(name); });
  entry->onComplete([&] { seen.emplace_back("complete"); });
  state.update(0.5f);
  state.update(1.0f);
  // 1.5 s covers one whole loop and half of the next. Events passed within a single step must
  // still come in order of time, with the completion between the loops.
  EXPECT_EQ(seen, (std::vector<std::string>{"early", "late", "complete", "early"}));
}

TEST_F(AnimationStateTest, TimeScaleZeroHoldsThePoseAndTwoDoublesTheSpeed) {
  int completions = 0;
  TrackEntry* entry = state.setAnimation(0, "short", false);
  entry->onComplete([&] { ++completions; });
  TrackEntry* next = state.addAnimation(0, "other", true, 0);
  entry->setTimeScale(0);
  state.update(0.1f);
  // The queued entry waits on the first one's own track time, so even five seconds do not start it
  // while that time stands still.
  state.update(5.0f);
  EXPECT_FLOAT_EQ(entry->trackTime(), 0);
  EXPECT_NEAR(armRotation(), 10, 1e-3) << "frozen on its first pose";
  EXPECT_EQ(state.current(0), entry);
  EXPECT_EQ(completions, 0);

  entry->setTimeScale(2);
  // 0.125 s at double speed is 0.25 s of animation, half of the 50 degree turn.
  state.update(0.125f);
  EXPECT_NEAR(armRotation(), 10 + 25, 1e-3);
  state.update(0.125f);
  EXPECT_EQ(completions, 1) << "half a second of animation in a quarter of a second";
  EXPECT_EQ(state.current(0), next);
}

TEST_F(AnimationStateTest, AListenerMayReplaceTheAnimation) {
  int completions = 0;
  TrackEntry* looping = state.setAnimation(0, "short", true);
  looping->onComplete([&] {
    ++completions;
    state.setAnimation(0, "other", false);
  });
  // Loop ends lie at 0.5 and 1.0 s. The second belongs to an entry that is no longer playing, so
  // it must not be told.
  state.update(1.2f);  // passes two loops, but the first completion replaces the entry
  EXPECT_EQ(completions, 1);
  ASSERT_NE(state.current(0), nullptr);
  EXPECT_EQ(state.current(0)->animationName(), "other");
  EXPECT_NEAR(armRotation(), 10 - 20, 1e-3) << "the new animation shows at once";
}

TEST(AnimationStateOwner, AListenerMayDestroyTheState) {
  auto state = std::make_unique<AnimationState>(animation_test::sampleSkeleton());
  TrackEntry* entry = state->setAnimation(0, "other", true);
  int calls = 0;
  entry->onComplete([&] {
    ++calls;
    state.reset();
  });
  // A second listener on the same entry, which must stay silent once the first has destroyed the
  // state.
  entry->onComplete([&] { ++calls; });
  // The step spans four loop ends, and the state disappears at the first while update is still
  // running. After each listener call, update therefore has to know whether its object still
  // exists before it touches a member.
  state->update(1.0f);
  EXPECT_EQ(state, nullptr);
  EXPECT_EQ(calls, 1) << "nothing more is told once the owner is gone";
}
