// The volume setting: its icon in four steps, the settings window's slider, and the stored value that the
// next run of the game loads before its first music plays.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/SettingsController.h"
#include "platform/PreferenceStore.h"
#include "scenery/FpsCounter.h"
#include "support/GameWorld.h"

using game::SettingsController;
using testing_support::GameWorld;

namespace {

const char* kWindow = R"({"format": 1, "object": {"name": "Settings", "components": [{"type": "Canvas"},
  {"type": "SettingsController", "settingsWindow": "Window", "musicVol": "Slider", "volumeImg": "Icon",
   "vol0": "dust", "vol1": "flyer", "vol2": "walker", "vol3": "riser", "openAtStart": false,
   "effectsVol": "Effects", "effectsImg": "Effects Icon"}],
  "children": [{"name": "Window", "active": false, "children": [
    {"name": "Slider", "components": [{"type": "RectTransform"}, {"type": "UISlider", "value": 0.2,
      "onValueChanged": [{"object": "Settings", "action": "OnMusicVolumeChange"}]}]},
    {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "UIImage"}]},
    {"name": "Effects", "components": [{"type": "RectTransform"}, {"type": "UISlider", "value": 0.3,
      "onValueChanged": [{"object": "Settings", "action": "OnEffectsVolumeChange"}]}]},
    {"name": "Effects Icon", "components": [{"type": "RectTransform"}, {"type": "UIImage"}]}]}]}})";

class SettingsTest : public ::testing::Test {
 protected:
  void start(GameWorld& world) {
    world.useGameContent();
    world.templ("TestSettings", kWindow);
    world.scene("S", R"({"format": 1, "objects": [{"name": "Systems", "template": "Systems"}, {"name": "Settings", "template": "TestSettings"}]})");
    world.load("S");
    world.frames(1);
  }
  SettingsController& settings() { return *SettingsController::getInstance(); }
};

TEST_F(SettingsTest, TheIconShowsTheVolumeInFourSteps) {
  GameWorld world;
  start(world);
  const std::pair<float, const char*> cases[] = {{0.78f, "riser"}, {0.77f, "walker"}, {0.31f, "walker"},
                                                 {0.3f, "flyer"},  {0.01f, "flyer"},  {0.0f, "dust"}};
  for (const auto& [volume, icon] : cases) {
    settings().musicVol->setValue(volume);
    EXPECT_EQ(settings().volumeImg->sprite->name, icon) << volume;
    EXPECT_FLOAT_EQ(SettingsController::musicVolume, volume);
  }
  EXPECT_EQ(world.engine->log().linesStartingWith("currentVal: ").back(), "currentVal: 0");
}

TEST_F(SettingsTest, OpeningTheWindowOnAFreshInstallSetsTheSliderToHalfAndStoresIt) {
  GameWorld world;
  start(world);
  EXPECT_FALSE(world.engine->prefs().HasKey("MV"));
  settings().ToggleOpen(true);
  EXPECT_TRUE(settings().settingsWindow->activeSelf());
  EXPECT_FLOAT_EQ(settings().musicVol->value(), 0.5f);
  EXPECT_EQ(settings().volumeImg->sprite->name, "walker");
  EXPECT_FLOAT_EQ(world.engine->prefs().GetFloat("MV"), 0.5f);
  settings().ToggleOpen(false);
  EXPECT_FALSE(settings().settingsWindow->activeSelf());
}

TEST_F(SettingsTest, AVolumeSetInOneRunIsLoadedInTheNextBeforeTheMusicPlays) {
  testing_support::TempDir data;
  {
    GameWorld world;
    world.engine->setPreferenceStore(std::make_unique<platform::PreferenceStore>(data.path(), world.engine->log()));
    start(world);
    settings().ToggleOpen(true);
    settings().musicVol->setValue(0.8f);
    EXPECT_NEAR(game::AudioManager::getInstance()->Music->volume(), 0.6f * 0.8f, 1e-5) << "applied at once";
  }
  GameWorld next;
  next.engine->setPreferenceStore(std::make_unique<platform::PreferenceStore>(data.path(), next.engine->log()));
  start(next);
  EXPECT_FLOAT_EQ(SettingsController::musicVolume, 0.8f);
  EXPECT_NEAR(game::AudioManager::getInstance()->Music->volume(), 0.6f * 0.8f, 1e-5);
}

// The effects slider scales the sound effects on top of the volume setting, never the music, and is
// kept under its own key; merely opening the window stores nothing for it.
TEST_F(SettingsTest, TheEffectsVolumeScalesTheEffectsAloneUnderItsOwnKey) {
  testing_support::TempDir data;
  {
    GameWorld world;
    world.engine->setPreferenceStore(std::make_unique<platform::PreferenceStore>(data.path(), world.engine->log()));
    start(world);
    settings().ToggleOpen(true);
    EXPECT_FALSE(world.engine->prefs().HasKey("FXV"));
    EXPECT_FLOAT_EQ(settings().effectsVol->value(), 1.0f) << "full until a player lowers it";
    EXPECT_EQ(settings().effectsImg->sprite->name, "riser");
    settings().musicVol->setValue(0.8f);
    settings().effectsVol->setValue(0.25f);
    EXPECT_EQ(settings().effectsImg->sprite->name, "flyer");
    auto& audio = *game::AudioManager::getInstance();
    EXPECT_NEAR(audio.Music->volume(), 0.6f * 0.8f, 1e-5) << "the music keeps the volume setting alone";
    EXPECT_NEAR(audio.FX->volume(), 0.8f * 0.8f * 0.25f, 1e-5);
    EXPECT_NEAR(audio.UI->volume(), 0.8f * 0.8f * 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(world.engine->prefs().GetFloat("FXV"), 0.25f);
    EXPECT_FLOAT_EQ(world.engine->prefs().GetFloat("MV"), 0.8f);
  }
  GameWorld next;
  next.engine->setPreferenceStore(std::make_unique<platform::PreferenceStore>(data.path(), next.engine->log()));
  start(next);
  EXPECT_FLOAT_EQ(SettingsController::effectsVolume, 0.25f);
  EXPECT_NEAR(game::AudioManager::getInstance()->FX->volume(), 0.8f * 0.8f * 0.25f, 1e-5);
}

// A hand-edited file may hold any number under "MV": the game uses it brought into 0 to 1, and says so.
TEST_F(SettingsTest, AStoredVolumeOutsideTheRangeIsClampedWithALogLine) {
  for (const auto& [stored, used] : {std::pair{7.0f, 1.0f}, std::pair{-2.5f, 0.0f}}) {
    testing_support::TempDir data;
    data.write("prefs.json", R"({"version": 1, "floats": {"MV": )" + std::to_string(stored) + "}}");
    GameWorld world;
    world.engine->setPreferenceStore(std::make_unique<platform::PreferenceStore>(data.path(), world.engine->log()));
    start(world);
    EXPECT_FLOAT_EQ(SettingsController::musicVolume, used) << stored;
    const auto lines = world.engine->log().linesStartingWith("Settings: the stored volume \"MV\"");
    ASSERT_EQ(lines.size(), 1u) << stored;
    EXPECT_NE(lines[0].find("outside 0 to 1"), std::string::npos) << lines[0];
  }
}

TEST(FpsCounter, DividesInSinglePrecisionAndTruncates) {
  EXPECT_EQ(game::FpsCounter::labelFor(1.0f / 60.0f), "FPS: 59");
  EXPECT_EQ(game::FpsCounter::labelFor(0.03f), "FPS: 33");
  EXPECT_EQ(game::FpsCounter::labelFor(0.02f), "FPS: 50");
}

}  // namespace
