// The game's process-wide values go back to how the program started them, so that one headless run or
// test cannot leak into the next: each static class lists its values where it declares them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "audio/SettingsController.h"
#include "backend/API.h"
#include "backend/LockScreen.h"
#include "backend/VersionData.h"
#include "game/AssistSpeed.h"
#include "game/BuildSettings.h"
#include "game/GameSettings.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/ProcessState.h"
#include "game/RunMode.h"
#include "platform/audio/AudioClip.h"
#include "player/PlayerMovement.h"
#include "scenery/DeveloperAids.h"
#include "support/TestWorld.h"
#include "ui/MainMenuController.h"

using namespace game;

namespace {

// Checks that resetProcessState() brings back the starting values of the game's static classes.
// Each entry of the table pairs a function that changes a class with one that shows its values as
// JSON, and a single loop runs them all: note the state, change it, see that it differs, reset,
// and see that it is the same again. A value that is missing from an entry's two functions is not
// checked, so a new static value has to be added to both by hand.
struct StaticClass {
  const char* name;
  std::function<void()> change;           // gives every value of the class another value
  std::function<nlohmann::json()> state;  // every value, as far as it can be seen
};

// Makes a handle that counts as set without building an object: the pointer is null, but it comes
// with a life token. The table asks only wasSet() of it, so it must not be used to reach an
// object.
template <class T>
platform::Handle<T> setHandle() {
  return platform::Handle<T>(nullptr, std::make_shared<platform::LifeToken>());
}

VersionData version(const char* v) {
  VersionData d;
  d.InitVersion(v);
  return d;
}

// An empty optional becomes JSON null, which differs from the text of any version.
nlohmann::json versionState(const std::optional<VersionData>& v) { return v ? nlohmann::json(v->GetString()) : nullptr; }

// The classes whose values can be reached from outside; the lobby's wallet flags and the HUD's you-won
// screen are checked with their own tests.
const StaticClass kClasses[] = {
    {"Player",
     [] {
       Player::numOfCoins = 50; Player::totalCoins = 70; Player::numOfLives = 1; Player::currentLvl = 4;
       Player::lastTotalCoins = 20; Player::isDead = true; Player::isP2E = true; Player::devMode = true;
       Player::wonGame = true; Player::minLvl = 2; Player::maxLvl = 6; Player::freezeThings = true;
       Player::disableInputs = true;
     },
     [] { return nlohmann::json(Player::traceState()); }},
    {"LevelManager",
     [] {
       LevelManager::playerTransform = setHandle<platform::GameObject>();
       LevelManager::playerCont = setHandle<PlayerMovement>();
       LevelManager::levelStarted = LevelManager::levelComplete = LevelManager::gameOver = true;
       // The listener does nothing; it is there to raise listenerCount(), which is how the state
       // sees the event.
       LevelManager::ResetGameEvent.addListener([] {});
       // Leaves shake time running, which shows up through shakeTimeLeft().
       LevelManager::ShakeCamera(1, 2);
     },
     [] {
       // Handles and the event cannot be put into JSON themselves, so whether they were set and
       // how many listeners there are stand in for them.
       return nlohmann::json{LevelManager::playerTransform.wasSet(),     LevelManager::playerCont.wasSet(),
                             LevelManager::levelStarted,                 LevelManager::levelComplete,
                             LevelManager::gameOver,                     LevelManager::ResetGameEvent.listenerCount(),
                             LevelManager::shakeTimeLeft()};
     }},
    {"RunMode",
     [] {
       // The mode has to be started before the speed is noted: noteSpeed() marks the current mode
       // as assisted, and start() would put another in its place.
       RunMode::start(RunMode::practice());
       RunMode::current().noteSpeed(0.5f);
     },
     [] { return nlohmann::json{RunMode::current().name(), RunMode::current().assisted()}; }},
    {"GameSettings",
     [] {
       GameSettings::devOverride = true;
       GameSettings::p2eOverride = false;
     },
     [] {
       // The overrides are optional, so an unset one is shown as null. That way p2eOverride set to
       // false still differs from no override.
       return nlohmann::json{GameSettings::devOverride ? nlohmann::json(*GameSettings::devOverride) : nullptr,
                             GameSettings::p2eOverride ? nlohmann::json(*GameSettings::p2eOverride) : nullptr};
     }},
    {"BuildSettings",
     [] {
       BuildSettings::backendHost = "localhost:1";
       BuildSettings::productWebPage = "https://elsewhere.example/";
     },
     [] { return nlohmann::json{BuildSettings::backendHost, BuildSettings::productWebPage}; }},
    {"PlayerMovement", [] { PlayerMovement::killedEnemy = true; }, [] { return nlohmann::json(PlayerMovement::killedEnemy); }},
    {"TakeScreenShot", [] { TakeScreenShot::screenShotNum = 3; },
     [] { return nlohmann::json(TakeScreenShot::screenShotNum); }},
    {"SettingsController",
     [] {
       SettingsController::musicVolume = 0.9f;
       SettingsController::effectsVolume = 0.2f;
     },
     [] { return nlohmann::json{SettingsController::musicVolume, SettingsController::effectsVolume}; }},
    {"AssistSpeed", [] { AssistSpeed::Set(85); }, [] { return nlohmann::json(AssistSpeed::percent()); }},
    {"AudioManager",
     [] {
       AudioManager::lastTimeCoinCollected = 3; AudioManager::fadeMusic = true; AudioManager::maxPitch = 3;
       AudioManager::pitchStep = 0.5f; AudioManager::resetPitch = 0.5f; AudioManager::musicResetPoint = 4;
       // A clip of two samples is enough, because the state only looks at whether there is a clip.
       AudioManager::currentClip = std::make_shared<platform::audio::AudioClip>("tune", std::vector<float>{0, 0});
     },
     [] {
       return nlohmann::json{AudioManager::lastTimeCoinCollected, AudioManager::fadeMusic,   AudioManager::maxPitch,
                             AudioManager::pitchStep,             AudioManager::resetPitch,  AudioManager::musicResetPoint,
                             AudioManager::currentClip != nullptr};
     }},
    {"MainMenuController", [] { MainMenuController::splashShown = false; },
     [] { return nlohmann::json(MainMenuController::splashShown); }},
    {"API", [] { API::SetBaseUrl("localhost:1"); }, [] { return nlohmann::json(API::Url("")); }},
    {"LockScreen", [] { LockScreen::onRemoved = [] {}; }, [] { return nlohmann::json(bool(LockScreen::onRemoved)); }},
    {"VersionData",
     [] {
       VersionData::currentVersion = version("1.2.3");
       VersionData::minVersion = version("1.0.0");
       VersionData::versionResp = std::make_shared<VersionResponse>();
       VersionData::currentCost = 20; VersionData::currentMaxReward = 2000; VersionData::quibPerCoin = 2;
     },
     [] {
       // The response is compared only by whether there is one, the versions by their text and the
       // rest by value.
       return nlohmann::json{versionState(VersionData::currentVersion), versionState(VersionData::minVersion),
                             VersionData::versionResp != nullptr,       VersionData::currentCost,
                             VersionData::currentMaxReward,             VersionData::quibPerCoin};
     }},
};

TEST(ProcessState, EveryStaticClassGoesBackToHowTheProgramStarted) {
  testing_support::TestWorld world;  // for the values that are set through the engine
  // Other tests in the same process may have left values behind, so the first state is taken after
  // a reset.
  resetProcessState();
  for (const StaticClass& c : kClasses) {
    const nlohmann::json atStart = c.state();
    c.change();
    // Guards the check after it: if the change had no visible effect, the comparison after the
    // reset would pass without proving anything. The state is compared as a whole, so one
    // differing value is enough here. A failure ends the test at this class.
    ASSERT_NE(c.state(), atStart) << c.name << " kept its values: the test changes none";
    resetProcessState();
    // Goes on to the next class after a failure, so one run names each class that does not come
    // back.
    EXPECT_EQ(c.state(), atStart) << c.name << " does not list all its values for the reset";
  }
}

}  // namespace
