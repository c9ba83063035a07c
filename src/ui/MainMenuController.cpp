/*
 * Brings the game into its menu state, either at once or after the splash. Both paths end in
 * InitScreens, which resets the player, selects the main game, uncovers the screen and sets the
 * music. The static `splashShown` picks the path and outlives the menu object. The version check
 * runs alongside and reports back through the static `LockScreen::onRemoved` hook, which this menu
 * sets when enabled and clears when destroyed.
 */
#include "ui/MainMenuController.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "game/Common.h"
#include "game/GameSettings.h"
#include "game/Player.h"
#include "game/RunMode.h"
#include "game/SceneTransition.h"
#include "platform/PreferenceStore.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

namespace {
// Counts only the wait before the screen starts to cover; the transition's own time comes on top.
constexpr double kSplashSeconds = 1.3;
}

void MainMenuController::declare(platform::ComponentDecl<MainMenuController>& d) {
  d.describe(
      "The main menu: version and developer labels, the player's records, the splash, the version wall and the "
      "lobby. Bind the play control to `ShowLobby`. Its first frame sets the time scale to 1, uncovers the screen and "
      "plays the `menuMusic` of GameSettings.");
  d.field("devIndicator", &MainMenuController::devIndicator).doc("Reads \"Dev Mode\" in developer mode, nothing otherwise.");
  d.field("versionTxt", &MainMenuController::versionTxt).doc("Shows the game's version.");
  d.field("highScores", &MainMenuController::highScores)
      .doc("The records: \"High Score: N\" and \"High LVL: N\" once there are any; until then it keeps its own text.");
  d.field("splashScreen", &MainMenuController::splashScreen).doc("The splash, shown on the way into the first menu of a run that asks for it.");
  d.field("lobbyScreen", &MainMenuController::lobbyScreen).required().doc("The lobby, shown by `ShowLobby`.");
  d.field("lockScreen", &MainMenuController::lockScreen).doc("The version wall, checked at the menu's first frame.");
  d.action("ShowLobby", &MainMenuController::ShowLobby);
}

void MainMenuController::onEnable() {
  // The hook is static and can outlive this menu, so it holds a handle that is tested at the call,
  // not a bare pointer.
  LockScreen::onRemoved = [self = handleAs<MainMenuController>()] {
    if (self) self->RemoveLockScreen();
  };
  hookedLockScreen_ = true;
}

void MainMenuController::onDestroy() {
  // A menu that was never enabled set no hook, and so must not clear one that another menu may
  // have set.
  if (hookedLockScreen_) LockScreen::onRemoved = nullptr;
}

void MainMenuController::start() {
  // Has to come before ShowSplash: its wait runs on game time and would not end on a clock left at
  // 0 by a paused level.
  engine().clock().setTimeScale(1);
  engine().clock().setTargetFrameRate(60);
  SetScreenText();
  // Started, not awaited: the menu goes on while the check runs.
  if (lockScreen) engine().scheduler().detach(lockScreen->CheckVersion(), lockScreen->lifeToken());
  if (splashShown) {
    InitScreens();
  } else {
    // Set before the routine starts, so the next menu of the run goes straight to InitScreens even
    // if this one is left during the splash.
    splashShown = true;
    startRoutine(ShowSplash());
  }
  ShowRecords();
}

void MainMenuController::ShowRecords() {
  const auto& prefs = engine().prefs();
  // The high score key alone decides whether there are records. A stored score of 120 without a
  // stored level shows "High Score: 120" above "High LVL: 0".
  if (!highScores || !prefs.HasKey(Common::highScoreKey)) return;
  highScores->Set(fmt::format("High Score: {}\nHigh LVL: {}", prefs.GetInt(Common::highScoreKey),
                              prefs.GetInt(Common::highLvlKey, 0)));
}

void MainMenuController::SetScreenText() {
  if (versionTxt) versionTxt->Set(engine().versionString());
  if (!devIndicator) return;
  // Emptied first, so text the label brought from the scene does not stay outside developer mode.
  devIndicator->Set("");
  if (Player::devMode) devIndicator->Set("Dev Mode");
}

void MainMenuController::InitScreens() {
  if (splashScreen) splashScreen->setActive(false);
  Player::Restart();
  RunMode::start(RunMode::mainGame());  // whatever was played before, the menu starts a main game
  SceneTransition::In();
  GameSettings* settings = GameSettings::getInstance();
  AudioManager::SetMusic(settings ? settings->menuMusic : nullptr);
}

platform::Routine MainMenuController::ShowSplash() {
  if (splashScreen) splashScreen->setActive(true);
  co_await platform::WaitForSeconds{kSplashSeconds};
  // InitScreens runs once the screen is covered, so the splash disappears unseen; its call to In
  // then lifts the cover.
  SceneTransition::Out([self = handleAs<MainMenuController>()] {
    if (self) self->InitScreens();
  });
}

void MainMenuController::ShowLobby() {
  if (lobbyScreen) lobbyScreen->setActive(true);
}

void MainMenuController::RemoveLockScreen() {}

}  // namespace game
