/*
 * One window serves three menus, and the static flags of LevelManager, Player and RunMode decide
 * which. Each time it is enabled, SetText resets the shared parts and then dresses exactly one
 * menu; a click on the main button reads the flags again to choose its action. Ways out of the
 * level go through SceneTransition::Out with static functions, so they do not depend on this
 * window still being there. Resuming goes through the UIController, which also restarts the clock
 * and brings back the overlay.
 */
#include "ui/MenuController.h"

#include <fmt/format.h>

#include "audio/SettingsController.h"
#include "game/BuildSettings.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/RunMode.h"
#include "game/SceneTransition.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HostPage.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/NumberFormat.h"
#include "player/PlayerMovement.h"
#include "ui/LevelCompleteController.h"
#include "ui/UIController.h"
#include "ui/UiText.h"

namespace game {

void MenuController::declare(platform::ComponentDecl<MenuController>& d) {
  d.describe(
      "The level menu window: shows the game-over, the level-complete or the pause menu by the level's flags each "
      "time it is shown. Bind its buttons to `ClickMainButton`, `ClickHomeButton`, `ClickSettings`, `ClickReplay`, "
      "`ClickLearnMore` and `Close`.");
  d.field("gameOverContainer", &MenuController::gameOverContainer).required().doc("Content of the game-over menu.");
  d.field("levelCompleteContainer", &MenuController::levelCompleteContainer).required().doc("Content of the level-complete menu (the tally).");
  d.field("pauseContainer", &MenuController::pauseContainer).required().doc("Content of the pause menu.");
  d.field("settingsPrefab", &MenuController::settingsPrefab).doc("The settings window spawned by the settings button.");
  d.field("settingsBtn", &MenuController::settingsBtn).doc("The settings button.");
  d.field("homeBtn", &MenuController::homeBtn).doc("The home button.");
  d.field("replayBtn", &MenuController::replayBtn).doc("The replay button (hidden in every menu).");
  d.field("mainBtn", &MenuController::mainBtn).doc("The main button.");
  d.field("mainBtnTxt", &MenuController::mainBtnTxt).required().doc("The main button's label.");
  d.field("coinText", &MenuController::coinText).doc("Coins of the attempt (pause menu).");
  d.field("lvlText", &MenuController::lvlText).doc("\"Level \" and the level number.");
  d.field("totalCoinTxt", &MenuController::totalCoinTxt).doc("The game's coin total (grouped in the pause menu).");
  d.field("levelCompleteController", &MenuController::levelCompleteController).doc("The tally of the level-complete menu.");
  d.state("mainButtonClicked", &MenuController::mainButtonClicked);
  d.action("ClickMainButton", &MenuController::ClickMainButton);
  d.action("ClickHomeButton", &MenuController::ClickHomeButton);
  d.action("ClickSettings", &MenuController::ClickSettings);
  d.action("ClickReplay", &MenuController::ClickReplay);
  d.action("ClickLearnMore", &MenuController::ClickLearnMore);
  d.action("Close", &MenuController::Close);
}

void MenuController::onEnable() {
  // The only place the latch is released; without it the main button would stay dead from the
  // second showing on.
  mainButtonClicked = false;
  SetText();
}

void MenuController::setLabel(const std::string& text) {
  if (mainBtnTxt) mainBtnTxt->setText(text);
}

// The defaults come first because the window keeps what its last showing left, such as the
// settings button hidden by a game over. Game over wins if both flags are set, and pause is what
// remains when neither is.
void MenuController::SetText() {
  DefaultContainers();
  DefaultBtns();
  if (lvlText) lvlText->setText(fmt::format("Level {}", Player::currentLvl));
  // Written plain here for every menu; SetPause, which runs later, replaces it with the grouped
  // form.
  if (totalCoinTxt) totalCoinTxt->setText(std::to_string(Player::totalCoins));
  if (LevelManager::gameOver) SetGameOver();
  else if (LevelManager::levelComplete) SetLevelComplete();
  else SetPause();
}

void MenuController::DefaultContainers() {
  // Walks pointers to the handle members, so no handle is copied; empty ones are skipped.
  for (auto* c : {&gameOverContainer, &pauseContainer, &levelCompleteContainer})
    if (*c) (*c)->setActive(false);
}

void MenuController::DefaultBtns() {
  if (replayBtn) replayBtn->setActive(false);
  if (settingsBtn) settingsBtn->setActive(true);
  if (homeBtn) homeBtn->setActive(true);
}

void MenuController::SetGameOver() {
  SceneTransition::In();  // the window opens behind a covered screen
  if (gameOverContainer) gameOverContainer->setActive(true);
  setLabel("Restart");
  if (replayBtn) replayBtn->setActive(false);
  // DefaultBtns has just shown this button, so it is hidden again here; the home button stays.
  if (settingsBtn) settingsBtn->setActive(false);
}

void MenuController::SetLevelComplete() {
  // The last matching line wins. A won main game ends as "Home", but a mode that does not lead to
  // a next level shows its own return label, even when the game is won. ClickMainButton sends both
  // cases home, so labels and actions must be changed together.
  setLabel("Next Level");
  if (Player::wonGame) setLabel("Home");
  if (!RunMode::current().leadsToNextLevel()) setLabel(RunMode::current().returnLabel());
  if (replayBtn) replayBtn->setActive(false);
  if (levelCompleteContainer) levelCompleteContainer->setActive(true);
  if (levelCompleteController) {
    // The container is activated before the tally is set up, so Init works on content that is
    // already showing.
    levelCompleteController->Init();
    if (levelCompleteController->levelCompleteText) levelCompleteController->levelCompleteText->setActive(true);
  }
}

void MenuController::SetPause() {
  if (pauseContainer) pauseContainer->setActive(true);
  engine().log().info(fmt::format("Setting coins: {}", Player::numOfCoins));
  if (coinText) coinText->setText(coinCountText(Player::numOfCoins));
  if (totalCoinTxt) totalCoinTxt->setText(platform::formatGrouped(Player::totalCoins));
  setLabel("Resume");
}

// The order of the tests matters: a finished level also matches the third branch, so the cases
// that go home must be caught before it. For example, `levelComplete` in practice, which has no
// next level, goes home, while in a main game not yet won it loads the next level. With no flag
// set the window is the pause menu, and the click resumes.
void MenuController::ClickMainButton() {
  if (mainButtonClicked) return;  // once per showing of the window
  // Set before the action, so a second click while the screen is covering cannot ask for another
  // transition.
  mainButtonClicked = true;
  if (LevelManager::gameOver) {
    SceneTransition::Out(&LevelManager::RestartGame);
  } else if (Player::wonGame || (LevelManager::levelComplete && !RunMode::current().leadsToNextLevel())) {
    ClickHomeButton();
  } else if (LevelManager::levelComplete) {
    SceneTransition::Out(&LevelManager::NextLvl);
  } else if (UIController* hud = UIController::getInstance()) {
    // Closes this window from outside: the clock goes back to 1, the overlay returns and the
    // window is deactivated.
    hud->OpenMenu(false);
  }
}

void MenuController::ClickHomeButton() {
  engine().log().info("Click Home");
  GoHome();
}

// Static, so it works without a menu window. The run mode is left alone here because LoadMainMenu
// still needs it to find the scene to return to.
void MenuController::GoHome() {
  auto& engine = platform::Engine::current();
  engine.log().info("Go Home");
  Player::Restart();
  engine.clock().setTimeScale(1);  // the transition's wait needs the clock the pause menu stopped
  SceneTransition::Out(&MenuController::LoadMainMenu);
}

// The main menu after a main game; practice goes back to the level map, a level of one's own to where
// it was started from.
void MenuController::LoadMainMenu() {
  auto& engine = platform::Engine::current();
  // Read when the load happens, not at the click, so the mode must not change while the screen is
  // covering.
  const std::string& scene = RunMode::current().returnScene();
  engine.log().info(scene == "MainMenu" ? std::string("Loading Main Menu Scene") : fmt::format("Loading {} Scene", scene));
  // A scene that fails to load leaves the player in the present one, so the cover is lifted again.
  if (!engine.loadScene(scene)) SceneTransition::In();
}

void MenuController::ShowSettings() {
  // A window spawned by an earlier click is the registered settings window: a further copy would remove
  // itself at once, so that one is opened again instead.
  if (SettingsController* open = SettingsController::getInstance()) {
    open->ToggleOpen(true);
    return;
  }
  UIController* hud = UIController::getInstance();
  // The new window becomes a child of the HUD's object rather than of this one, so hiding this
  // menu does not hide it as well. Without a HUD nothing is spawned.
  if (hud) engine().spawn(settingsPrefab, &hud->gameObject());
}

// Resets the player at once with no screen transition, and does nothing while no player is
// registered.
void MenuController::ClickReplay() {
  if (LevelManager::playerCont) LevelManager::playerCont->Reset();
}

void MenuController::ClickLearnMore() {
  auto& host = engine().hostPage();
  const std::string& page = BuildSettings::productWebPage;
  // Checked ahead of both ways of opening, so an empty address or one with another scheme is
  // logged and reaches neither the script nor openWebPage.
  if (!platform::isOpenableWebAddress(page)) {
    engine().log().error("The game's web page \"" + page + "\" is not an http or https address: not opened");
    return;
  }
  // In a hosting page the address goes into the script as a string literal, never as script text.
  // A new tab with no way back to the game's page (noopener).
  if (host.canEvaluateScripts())
    host.evaluateScript("window.open(" + platform::javaScriptStringLiteral(page) + ", \"_blank\", \"noopener,noreferrer\");");
  else host.openWebPage(page);
}

// Hides the window and nothing else: the clock and the overlay keep their state, which is the
// difference from resuming through `OpenMenu(false)`.
void MenuController::Close() { gameObject().setActive(false); }

}  // namespace game
