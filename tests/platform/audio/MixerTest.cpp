/*
 * Tests the mixer and its sources without an audio device, by mixing into memory or by moving time
 * on with advance(). The clips are chosen so that the output can be read directly: constant clips
 * show which voices are heard and how loudly, ramps show the play position, and sines show the
 * pitch. Each mix or advance continues where the previous one ended, so the order of calls within
 * a test is its timeline. Later tests require advance() to leave sources exactly where mixing
 * would, and clips to be made only when their samples are needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "AudioTestClips.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundSource.h"

namespace platform::audio {
namespace {

using namespace testing;

// Gives each test a new mixer with one source. Inside this namespace plain `testing` means the
// clip helpers, so GoogleTest has to be written `::testing`.
class MixerTest : public ::testing::Test {
 protected:
  // Mixes `seconds` and returns the left channel (the right is checked to match).
  std::vector<float> mixSeconds(double seconds) {
    const int frames = framesIn(seconds);
    // Left and right samples alternate, so frame i is at 2i and 2i + 1.
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
    mixer.mix(stereo.data(), frames);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) {
      left[i] = stereo[2 * i];
      EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
    }
    return left;
  }

  // Must be declared before source, whose initialiser calls it.
  Mixer mixer;
  std::shared_ptr<SoundSource> source = mixer.createSource();
};

// Compares exactly, so expected values have to be ones the mixer's float arithmetic reaches
// without rounding differences.
bool allEqual(const std::vector<float>& samples, float value) {
  return std::all_of(samples.begin(), samples.end(), [&](float s) { return s == value; });
}

// --- pitch -------------------------------------------------------------------------------------

struct PitchCase {
  float pitch;
  double endsAfter;  // seconds of a 1 s clip
};

class PitchLength : public MixerTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchLength, OneSecondClipEndsAfterOneSecondDividedByPitch) {
  source->setClip(constantClip(1.0));
  source->setPitch(GetParam().pitch);
  source->play();
  // Checks one millisecond on either side of the expected end. At pitch 0.8 the clip lasts 1 / 0.8
  // = 1.25 s, so it is looked at after 1.249 s and again after 1.251 s.
  mixer.advance(GetParam().endsAfter - 0.001);
  EXPECT_TRUE(source->isPlaying());
  mixer.advance(0.002);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(MixerTest, PitchLength,
                         ::testing::Values(PitchCase{2.0f, 0.5}, PitchCase{1.0f, 1.0}, PitchCase{0.8f, 1.25}));

TEST_F(MixerTest, PitchChangeAppliesAtOnceToTheMainVoice) {
  source->setClip(sineClip(441, 2.0));
  source->play();
  const double before = frequencyOf(mixSeconds(0.25));
  source->setPitch(2.0f);
  const double after = frequencyOf(mixSeconds(0.25));
  // Over a quarter second each counted crossing is worth 4 Hz, so a tolerance of 8 allows the
  // count to be off by two.
  EXPECT_NEAR(before, 441, 8);
  EXPECT_NEAR(after, 882, 8);
  source->setPitch(0.8f);
  EXPECT_NEAR(frequencyOf(mixSeconds(0.25)), 441 * 0.8, 8);
}

// --- one-shots ---------------------------------------------------------------------------------

TEST_F(MixerTest, OneShotsOverlapAndEachEndsOnItsOwn) {
  source->playOneShot(constantClip(0.1, 0.25f));
  source->playOneShot(constantClip(0.2, 0.25f), 0.5f);
  // 0.25 plus 0.25 at half volume is 0.375. After 0.1 s the first clip is over and 0.125 remains,
  // then silence. These values are exact in binary, so they can be compared with ==.
  EXPECT_TRUE(allEqual(mixSeconds(0.1), 0.375f));
  EXPECT_TRUE(allEqual(mixSeconds(0.1), 0.125f));
  EXPECT_TRUE(allEqual(mixSeconds(0.1), 0.0f));
  EXPECT_FALSE(source->isPlaying()) << "one-shots are not the main voice";
}

TEST_F(MixerTest, OneShotsPlayAlongsideTheMainVoiceAtTheSourcePitch) {
  source->setClip(constantClip(1.0, 0.25f));
  source->setPitch(2.0f);
  source->play();
  source->playOneShot(constantClip(0.2, 0.25f));
  // Both voices give 0.25 each. The main clip lasts 0.5 s at pitch 2, so it is still playing after
  // the 0.2 s mixed here.
  EXPECT_TRUE(allEqual(mixSeconds(0.1), 0.5f));
  EXPECT_TRUE(allEqual(mixSeconds(0.1), 0.25f)) << "a 0.2 s one-shot at pitch 2 lasts 0.1 s";
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(MixerTest, AOneShotKeepsThePitchItStartedWithWhileTheSourcePitchChanges) {
  source->playOneShot(sineClip(441, 1.0));
  source->setPitch(1.5f);  // the next coin of a quick run raises the pitch
  EXPECT_NEAR(frequencyOf(mixSeconds(0.25)), 441, 8) << "a sound already playing does not bend";
  // 0.25 s were mixed already, so this brings the one-second clip to 1.05 s. Otherwise it would
  // still sound under the next one and spoil the frequency count.
  mixer.advance(0.8);  // it has ended
  source->playOneShot(sineClip(441, 1.0));
  source->setPitch(1.0f);  // a pause before the next coin resets the pitch
  EXPECT_NEAR(frequencyOf(mixSeconds(0.25)), 441 * 1.5, 8) << "nor does one started at the raised pitch";
}

TEST_F(MixerTest, LoudOverlapsAreLimitedInsteadOfWrapping) {
  // Six voices at 0.9 add up to 5.4, far beyond full scale. The result must stay loud but not pass
  // 1.
  for (int i = 0; i < 6; ++i) source->playOneShot(constantClip(0.1, 0.9f));
  const auto out = mixSeconds(0.05);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s > 0.9f && s <= 1.0f; }));
}

// --- starting, pausing, stopping -----------------------------------------------------------------

TEST_F(MixerTest, DelayedStartIsSilentForTheDelayThenPlaysTheClip) {
  source->setClip(constantClip(1.0));
  source->playDelayed(0.1);
  // A source waiting out its delay already counts as playing.
  EXPECT_TRUE(source->isPlaying());
  const auto out = mixSeconds(0.2);
  const int delay = framesIn(0.1);
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + delay, [](float s) { return s == 0.0f; }));
  EXPECT_TRUE(std::all_of(out.begin() + delay, out.end(), [](float s) { return s == 0.5f; }));
  // The delay does not count towards the position: 0.2 s mixed less 0.1 s of delay.
  EXPECT_NEAR(source->time(), 0.1, 1e-6);
}

TEST_F(MixerTest, PauseKeepsThePositionAndPlayOrUnPauseCarriesOn) {
  // On a one-second ramp a sample's value equals its time in seconds, so the first sample of a mix
  // tells where playback resumed.
  source->setClip(rampClip(1.0));
  source->play();
  mixer.advance(0.3);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(allEqual(mixSeconds(0.2), 0.0f));
  EXPECT_NEAR(source->time(), 0.3, 1e-6);

  source->play();
  EXPECT_NEAR(mixSeconds(0.1).front(), 0.3, 1e-4);
  source->pause();
  source->unPause();
  EXPECT_NEAR(mixSeconds(0.1).front(), 0.4, 1e-4);
  EXPECT_NEAR(source->time(), 0.5, 1e-6);
}

TEST_F(MixerTest, SetTimeBeforeAClipChangeStartsTheNewClipThere) {
  source->setClip(constantClip(2.0));
  source->play();
  mixer.advance(1.5);
  // Set after the old clip has started and not followed by play(), so the time still stands when
  // the clip changes and applies to the new one.
  source->setTime(0.25);
  source->setClip(rampClip(1.0));
  EXPECT_FALSE(source->isPlaying()) << "changing the clip stops the old one";
  source->play();
  EXPECT_NEAR(mixSeconds(0.01).front(), 0.25, 1e-4);
}

TEST_F(MixerTest, ClipChangeWithoutSetTimeStartsAtTheBeginning) {
  source->setClip(constantClip(2.0));
  source->setTime(0.5);
  // Playing uses up the time set above. That is the difference from the previous test, and why the
  // new clip starts at 0.
  source->play();
  mixer.advance(0.5);
  source->setClip(rampClip(1.0));
  EXPECT_EQ(source->time(), 0.0);
}

TEST_F(MixerTest, StopAndTheEndOfAClipPutThePositionBackToZero) {
  source->setClip(rampClip(1.0));
  source->play();
  mixer.advance(0.4);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);
  source->play();
  EXPECT_EQ(mixSeconds(0.01).front(), 0.0f);

  // With the 0.01 s mixed above this passes the end of the clip, so the position is put back by
  // running out and not by stop().
  mixer.advance(1.0);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);
}

TEST_F(MixerTest, LoopingWrapsThePosition) {
  source->setClip(rampClip(1.0));
  source->setLoop(true);
  source->play();
  mixer.advance(2.25);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-6);
  EXPECT_NEAR(mixSeconds(0.01).front(), 0.25, 1e-4);
}

// --- level -------------------------------------------------------------------------------------

TEST_F(MixerTest, VolumesScaleTheSamples) {
  source->setClip(constantClip(1.0, 0.8f));
  source->setVolume(0.5f);
  source->play();
  // 0.8 times 0.5 is 0.4, and the master volume halves it again to 0.2. Halving a float is exact,
  // so == works here.
  EXPECT_TRUE(allEqual(mixSeconds(0.01), 0.4f));
  mixer.setMasterVolume(0.5f);
  EXPECT_TRUE(allEqual(mixSeconds(0.01), 0.2f));
  source->setVolume(0.0f);
  EXPECT_TRUE(allEqual(mixSeconds(0.01), 0.0f));
}

// A source that has fallen silent is left out of the mix; played again, it is mixed in its place
// among the others, so every sum comes out to the bit as before.
TEST_F(MixerTest, ASourcePlayedAgainIsMixedInTheOrderTheSourcesWereMade) {
  auto second = mixer.createSource();
  auto third = mixer.createSource();
  source->setClip(constantClip(1.0, 0.1f));
  second->setClip(constantClip(1.0, 0.2f));
  third->setClip(constantClip(1.0, 0.05f));
  // The first source is started, stopped and mixed once while silent, so that it has dropped out
  // before it is started again last.
  source->play();
  mixSeconds(0.01);
  source->stop();
  EXPECT_TRUE(allEqual(mixSeconds(0.01), 0.0f));
  second->play();
  third->play();
  source->play();
  // Float addition rounds after each step, so the same three levels can give different sums in
  // different orders. The ASSERT below makes sure these levels do; with others the test could pass
  // whatever the order.
  float inOrder = 0, firstLast = 0;
  for (float level : {0.1f, 0.2f, 0.05f}) inOrder += level;
  for (float level : {0.2f, 0.05f, 0.1f}) firstLast += level;
  ASSERT_NE(inOrder, firstLast) << "levels whose sum shows the order";
  EXPECT_TRUE(allEqual(mixSeconds(0.01), inOrder));
}

TEST_F(MixerTest, DisabledSourceIsSilentAndIgnoresPlay) {
  source->setClip(constantClip(1.0));
  source->play();
  source->playOneShot(constantClip(1.0));
  // Disabling ends the main voice and the one-shot alike. The play calls that follow are dropped,
  // not saved up for when the source is enabled again.
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  source->playDelayed(0.1);
  source->playOneShot(constantClip(1.0));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(allEqual(mixSeconds(0.2), 0.0f));

  source->setEnabled(true);
  source->play();
  // One voice gives 0.5; a one-shot that had survived would add to it.
  EXPECT_TRUE(allEqual(mixSeconds(0.01), 0.5f)) << "only the main voice again, from the start";
}

// --- without a device ----------------------------------------------------------------------------

// What the game sees through a source, to compare a silent run with a heard one.
struct Observed {
  bool playing;
  double time;
  // Compares the time exactly, without tolerance, so both runs have to arrive at the same double.
  bool operator==(const Observed&) const = default;
};

// A music source and an effects source through two seconds of a game.
struct Script {
  float musicPitch;
  bool musicLoops;
  double musicSeconds;
  float effectsPitch;
  double setTimeAt = -1;  // seconds the game jumps the music to at frame 70; -1: it does not
};

// Plays the script for 120 frames on a mixer of its own and records both sources after each frame.
// withOutput only selects whether time passes by mixing or by advance(); everything else must stay
// the same in both runs for the comparison to mean anything.
std::vector<Observed> runScript(const Script& script, bool withOutput) {
  Mixer mixer;
  auto music = mixer.createSource();
  auto effects = mixer.createSource();
  music->setClip(rampClip(script.musicSeconds));
  music->setLoop(script.musicLoops);
  music->setPitch(script.musicPitch);
  effects->setClip(constantClip(0.2));
  effects->setPitch(script.effectsPitch);
  std::vector<Observed> seen;
  // 735 stereo frames are 1/60 s at 44100 frames a second, the same step advance() is given. With
  // another mix rate the two runs would drift apart.
  std::vector<float> buffer(2 * 735);
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 0) music->playDelayed(0.05);
    if (frame == 10) effects->play();
    if (frame == 20) effects->playOneShot(constantClip(0.1));
    if (frame == 50) music->pause();
    if (frame == 60) music->play();
    if (frame == 70 && script.setTimeAt >= 0) music->setTime(script.setTimeAt);
    // Restarts music that has run out. The 0.4 s clip at pitch 0.93 lasts about 0.43 s, or 26
    // frames, so when started at frame 60 it is over by frame 90.
    if (frame == 90 && !music->isPlaying()) music->play();
    if (withOutput)
      mixer.mix(buffer.data(), 735);
    else
      mixer.advance(1.0 / 60.0);
    seen.push_back({music->isPlaying(), music->time()});
    seen.push_back({effects->isPlaying(), effects->time()});
  }
  return seen;
}

// Unheard, positions move on in one go where they can; they must end where playing them would.
TEST_F(MixerTest, AdvanceMovesSourcesExactlyAsMixing) {
  // At pitch 2 a frame covers about 0.033 s of clip, so the 0.01 s loop wraps three times or more
  // within one step. Scripts that leave out the last value never call setTime.
  const Script scripts[] = {
      {1.3f, true, 0.7, 1.0f},
      {0.93f, false, 0.4, 1.07f},        // the music runs out and starts again
      {1.0f, false, 0.25, 0.5f},
      {2.0f, true, 0.01, 2.0f},          // a loop shorter than a frame wraps many times in one
      {0.37f, true, 0.3, 0.1f},          // pitches below a half
      {1.1f, true, 0.5, 0.9f, 0.123456789},  // a time the game set, off any grid
      {1.1f, false, 0.9, 0.9f, 0.85},
  };
  for (const Script& script : scripts)
    EXPECT_EQ(runScript(script, false), runScript(script, true)) << "music at pitch " << script.musicPitch;
}

TEST_F(MixerTest, SourcesStaySafeOnEitherSideOfTheMixersLife) {
  auto extra = mixer.createSource();
  extra->setClip(constantClip(1.0));
  extra->play();
  // Lets go of the test's only handle while the source is playing; the mixer must then produce
  // silence.
  extra.reset();
  EXPECT_TRUE(allEqual(mixSeconds(0.01), 0.0f));

  // The temporary mixer is destroyed at the end of this statement, so the source outlives it and
  // must still accept calls.
  auto orphan = std::make_unique<Mixer>()->createSource();
  orphan->setClip(constantClip(1.0));
  orphan->play();
  EXPECT_TRUE(orphan->isPlaying());
}

}  // namespace
}  // namespace platform::audio

namespace platform::audio {
namespace {

// A clip made when first needed: unheard play only moves positions on and never makes it; once it
// is made, the mixer plays it. Until then a device mixes silence instead of waiting for it.
TEST_F(MixerTest, AClipIsMadeOnlyWhenItsSamplesAreNeeded) {
  int made = 0;
  // The frame count is given up front, so the mixer knows the clip's length and can move the
  // position without having any samples.
  auto clip = std::make_shared<const AudioClip>("later", kMixRate, [&made] {
    ++made;
    return std::vector<float>(kMixRate, 0.5f);
  });
  source->setClip(clip);
  source->play();
  mixer.advance(0.5);
  EXPECT_EQ(made, 0);
  EXPECT_NEAR(source->time(), 0.5, 1e-6);
  EXPECT_TRUE(allEqual(mixSeconds(0.1), 0.0f)) << "not made yet: silence, and no wait";
  // Silence still takes up time: the position moves on by the 0.1 s that was mixed, so the clip
  // will not start late once it is made.
  EXPECT_NEAR(source->time(), 0.6, 1e-6);

  // Asking for the samples runs the maker, once. The later check of the count shows that mixing
  // does not run it again.
  EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(kMixRate));
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(allEqual(mixSeconds(0.1), 0.0f));
  // 0.7 s have passed by now, so one more second runs past the end.
  mixer.advance(1.0);
  EXPECT_FALSE(source->isPlaying()) << "the one-second clip ended on time";
  EXPECT_EQ(made, 1);
}

TEST_F(MixerTest, AHeardMixerMakesClipsReadyInTheBackground) {
  // Nothing in this test asks for the samples or mixes, so being heard is what must get the clip
  // made.
  mixer.setHeard(true);
  auto clip = std::make_shared<const AudioClip>("soon", 100, [] { return std::vector<float>(100, 0.25f); });
  source->setClip(clip);
  // Waits for at least a second in total before giving up, but stops as soon as the clip is ready.
  for (int i = 0; i < 500 && !clip->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(clip->ready());
}

}  // namespace
}  // namespace platform::audio
