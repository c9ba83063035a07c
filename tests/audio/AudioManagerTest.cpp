// Music choice, the death fade, the retry's reset point and the coin pitch ramp.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/SettingsController.h"
#include "game/LevelManager.h"
#include "platform/content/ContentLibrary.h"
#include "support/GameWorld.h"
#include "ui/MenuWorld.h"

using game::AudioManager;
using game::SettingsController;
using testing_support::GameWorld;

namespace {

// SetUp only registers a scene holding the Systems template and loads nothing. A test calls
// start() before music() or fx(), since both dereference the AudioManager instance.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.useGameContent();
    world.scene("S", R"({"format": 1, "objects": [{"name": "Systems", "template": "Systems"}]})");
  }
  // The setting is static and outlives a test, so each test passes its own value here, and it is
  // written before the load so that the scene starts with it.
  void start(float volumeSetting) {
    SettingsController::musicVolume = volumeSetting;
    world.load("S");
    world.frames(1);
  }
  platform::AudioSource& music() { return *AudioManager::getInstance()->Music; }
  platform::AudioSource& fx() { return *AudioManager::getInstance()->FX; }
  platform::ClipRef clip(const char* name) {
    return std::static_pointer_cast<const platform::audio::AudioClip>(world.content->asset(platform::AssetKind::Sound, name));
  }
  GameWorld world;
};

TEST_F(AudioManagerTest, ADeathSlowsAndFadesTheMusicToATenthOfTheSetting) {
  start(1);
  AudioManager::SetMusic(clip("level_music"));
  EXPECT_FLOAT_EQ(music().volume(), 0.6f);
  EXPECT_TRUE(music().isPlaying());
  AudioManager::GameOver();
  // The pitch drops to 0.8 at once, before any frame has run; the gradual fade starts from there.
  EXPECT_FLOAT_EQ(music().pitch(), 0.8f);
  world.frames(60);
  EXPECT_NEAR(music().volume(), 0.5f, 1e-3) << "0.1 volume per second";
  EXPECT_NEAR(music().pitch(), 0.775f, 1e-3) << "0.025 pitch per second";
  // With the first 60 frames this makes 5.5 s. Volume needs 5 s to go from 0.6 to 0.1, and pitch
  // loses 5 x 0.025 to reach 0.675, so the last half second shows that both have stopped.
  world.frames(4 * 60 + 30);
  EXPECT_NEAR(music().volume(), 0.1f, 0.002f) << "stops at a tenth of the setting, 5 s after the death";
  EXPECT_NEAR(music().pitch(), 0.675f, 0.002f);
  const float floorPitch = music().pitch();
  world.frames(120);
  EXPECT_EQ(music().pitch(), floorPitch);

  AudioManager::ResetMusic();
  EXPECT_FLOAT_EQ(music().volume(), 0.6f);
  EXPECT_FLOAT_EQ(music().pitch(), 1.0f);
  EXPECT_FALSE(AudioManager::fadeMusic);
}

TEST_F(AudioManagerTest, WithTheVolumeSettingAt0TheFadeDoesNotRun) {
  start(0);
  AudioManager::SetMusic(clip("level_music"));
  AudioManager::GameOver();
  world.frames(60);
  EXPECT_EQ(music().volume(), 0.0f);
  // The drop to 0.8 still happens, but a running fade would have brought the pitch to 0.775 by
  // now.
  EXPECT_FLOAT_EQ(music().pitch(), 0.8f);
}

TEST_F(AudioManagerTest, CoinsInQuickSuccessionRiseInPitchAndAPauseOf0_2SecondsResetsIt) {
  start(1);
  world.frames(30);  // a quiet spell
  std::vector<float> pitches;
  for (int i = 0; i < 4; ++i) {
    AudioManager::CollectCoin(nullptr);
    pitches.push_back(fx().pitch());
    world.frames(6);  // 0.1 s
  }
  EXPECT_FLOAT_EQ(pitches[0], 1.0f);
  EXPECT_FLOAT_EQ(pitches[1], 1.05f);
  EXPECT_FLOAT_EQ(pitches[2], 1.10f);
  EXPECT_FLOAT_EQ(pitches[3], 1.15f);
  // The loop already ran 6 frames after its last coin, so these make 12, and a gap of exactly 0.2
  // s already counts as a pause.
  world.frames(6);  // exactly 0.2 s after the last coin
  AudioManager::CollectCoin(nullptr);
  EXPECT_FLOAT_EQ(fx().pitch(), 1.0f);
  world.frames(6);
  // Only 0.1 s has passed, so a coin without a clip would have risen to 1.05 here.
  AudioManager::CollectCoin(clip("badge"));
  EXPECT_FLOAT_EQ(fx().pitch(), 1.0f) << "a coin with its own sound plays at the base pitch";
}

TEST_F(AudioManagerTest, TheRampStopsRaisingJustAbove2) {
  start(1);
  for (int i = 0; i < 40; ++i) {
    AudioManager::CollectCoin(nullptr);
    world.frames(1);
  }
  // In steps of 0.05 from 1.0, the 21st coin reaches 2.0 and the 22nd 2.05; the other 18 leave it
  // there.
  EXPECT_NEAR(fx().pitch(), 2.05f, 1e-4);
}

TEST_F(AudioManagerTest, ALevelWithoutItsOwnSongKeepsTheMusicAndResumesFromWhereTheLevelBegan) {
  start(1);
  AudioManager::SetMusic(clip("menu_music"));
  world.frames(120);  // 2 s of menu music
  AudioManager::SetMusic(nullptr);  // a level without its own song (no level manager: keep the music)
  EXPECT_NEAR(AudioManager::musicResetPoint, 2.0, 0.05);
  world.frames(180);
  // The song has played about 5 s by now, so landing at 2 s shows a jump back to the reset point.
  AudioManager::ResetMusic();  // the retry
  EXPECT_NEAR(music().time(), 2.0, 0.05);
  EXPECT_EQ(music().clip()->name(), "menu_music");
}

TEST_F(AudioManagerTest, ALevelWithItsOwnSongStartsItFromItsBeginning) {
  start(1);
  AudioManager::SetMusic(clip("menu_music"));
  world.frames(120);
  world.scene("Level-4", menu_test::readGameFile("scenes/Level-4.json"));
  world.load("Level-4");  // its level manager changes the song to its own
  world.frames(2);
  EXPECT_EQ(music().clip()->name(), "snow_music");
  EXPECT_LT(music().time(), 0.1);
  // A retry in this level would therefore replay the song from its start.
  EXPECT_EQ(AudioManager::musicResetPoint, 0);
}

}  // namespace
