#include "ui/UIController.h"

#include "audio/AudioManager.h"
#include "audio/SettingsController.h"
#include "game/Hud.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/SceneTransition.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerMovement.h"

namespace game {

void UIController::declare(platform::ComponentDecl<UIController>& d) {
  d.describe(
      "The level's heads-up display: coin counter, life icons, developer marker, directions panel, retry prompt, "
      "and the switch between the in-play overlay and the level menu window.");
  d.field("coinCount", &UIController::coinCount).required().doc("The coin counter.");
  d.field("coinCountBG", &UIController::coinCountBG).doc("A copy of the counter behind it; always the same text.");
  d.field("retryPopup", &UIController::retryPopup).required().doc("The retry prompt, shown after a death with lives left.");
  d.field("devIndicator", &UIController::devIndicator).doc("Shown only in developer mode.");
  d.field("lvlDirections", &UIController::lvlDirections)
      .doc("The level's directions panel, or null: while it shows the runner stands and the music pauses.");
  d.field("menuWindow", &UIController::menuWindow).required().doc("The level menu window (with its MenuController).");
  d.field("mainOverlay", &UIController::mainOverlay).required().doc("Everything shown while playing.");
  d.field("lifeContainer", &UIController::lifeContainer).required().doc("Holds the life icons, one per life left.");
  d.field("lifePrefab", &UIController::lifePrefab).required().doc("One life icon.");
  d.field("youWonPrefab", &UIController::youWonPrefab).doc("The you-won screen put up at the end of the last level.");
  d.action("ClickRetry", &UIController::ClickRetry);
  d.action("ShowDirections", &UIController::ShowDirections);
  // `OpenMenu` is overloaded, so each cast picks one form; scenes reach the one without a
  // parameter as "OpenPauseMenu".
  d.action("OpenMenu", static_cast<void (UIController::*)(bool)>(&UIController::OpenMenu));
  d.action("OpenPauseMenu", static_cast<void (UIController::*)()>(&UIController::OpenMenu));
  d.action("HideMainOverlay", &UIController::HideMainOverlay);
  d.action("ShowYouWon", &UIController::ShowYouWon);
}

void UIController::answerTheGame() {
  hud.coinsChanged = &UpdateCoins;
  hud.livesChanged = [] {
    if (UIController* self = getInstance()) self->SetLives();
  };
  hud.showRetry = &ShowRetryButton;
  hud.openMenu = [] {
    if (UIController* self = getInstance()) self->OpenMenu(true);
  };
}

void UIController::start() {
  if (devIndicator) devIndicator->setActive(Player::devMode);
  // A level without a panel passes false, and the call then returns before it touches music or
  // runner.
  ShowDirections(static_cast<bool>(lvlDirections));
  SetLives();
  OpenMenu(false);
}

void UIController::update() {
  const auto& input = engine().input();
  if (input.getKeyDown(platform::keys::Escape) || input.gamepadButtonDown(platform::GamepadButton::Start)) {
    if (canPause()) OpenMenu();
    else if (isPaused()) BackFromPause();
  }
  // A transition waiting on the stopped clock would hide the pause menu: the curtain stays behind it
  // while the level is paused, and comes back in front as soon as the clock runs.
  const auto* canvas = gameObject().getComponent<platform::Canvas>();
  SceneTransition::KeepBehind(isPaused() && engine().clock().timeScale() == 0 ? canvas : nullptr);
}

// A HUD that goes with its scene leaves the curtain in front again.
void UIController::onDisable() { SceneTransition::KeepBehind(nullptr); }

// An open window or a finished level rules out pausing, so Escape pressed while the menu shows
// neither reopens nor closes it.
bool UIController::canPause() const {
  return menuWindow && !menuWindow->activeSelf() && !LevelManager::levelComplete && !LevelManager::gameOver;
}

bool UIController::isPaused() const {
  return menuWindow && menuWindow->activeSelf() && !LevelManager::levelComplete && !LevelManager::gameOver;
}

void UIController::BackFromPause() {
  // The settings window opened from the pause menu closes first, as its close button does.
  if (SettingsController* settings = SettingsController::getInstance())
    if (settings->settingsWindow && settings->settingsWindow->activeInHierarchy()) {
      settings->ToggleOpen(false);
      return;
    }
  OpenMenu(false);  // what the pause menu's Resume does
}

void UIController::PauseFromOutside() {
  UIController* self = getInstance();
  if (self && self->canPause()) self->OpenMenu();
}

void UIController::UpdateCoins() {
  UIController* self = getInstance();
  if (!self) return;
  const std::string text = std::to_string(Player::numOfCoins);
  if (self->coinCount) self->coinCount->setText(text);
  // Reads the text back from the front counter to keep both identical, and uses the fresh text
  // when there is no front counter.
  if (self->coinCountBG) self->coinCountBG->setText(self->coinCount ? self->coinCount->text() : text);
}

void UIController::SetLives() {
  if (!lifeContainer) return;
  // The icons are rebuilt from the count each time, never added or removed one by one.
  for (auto* child : platform::GameObject::Children(lifeContainer->children())) engine().destroy(*child);
  for (int i = 0; i < Player::numOfLives; ++i) engine().spawn(lifePrefab, &*lifeContainer);
}

void UIController::ShowRetryButton(bool show) {
  UIController* self = getInstance();
  if (self && self->retryPopup) self->retryPopup->setActive(show);
}

void UIController::ClickRetry() {
  // The player component of the moment of the click: the reset runs behind the covered screen.
  platform::Handle<PlayerMovement> player = LevelManager::playerCont;
  // The handle is tested again when the callback runs, because the player may be gone by the time
  // the screen is covered.
  SceneTransition::Out([player] {
    if (player) player->Reset();
  });
}

// Music and runner are switched together with the panel: hiding it resets the music and lets the
// runner move. A player or controller that does not exist yet is skipped.
void UIController::ShowDirections(bool show) {
  if (!lvlDirections) return;
  if (show) AudioManager::PauseMusic();
  else AudioManager::ResetMusic();
  lvlDirections->setActive(show);
  if (LevelManager::playerCont && LevelManager::playerCont->controller) LevelManager::playerCont->controller->shouldMove = !show;
}

// Opening stops the clock except at game over: a pause gives 0, while game over and closing both
// give 1. A running clock matters there because the window's game-over content starts a screen
// transition as it wakes.
void UIController::OpenMenu(bool toOpen) {
  // The time scale is written before the window wakes: its level-complete content sets it back to 1.
  engine().clock().setTimeScale(toOpen && !LevelManager::gameOver ? 0.0f : 1.0f);
  if (mainOverlay) mainOverlay->setActive(!toOpen);
  if (menuWindow) menuWindow->setActive(toOpen);
}

void UIController::HideMainOverlay() {
  UIController* self = getInstance();
  if (self && self->mainOverlay) self->mainOverlay->setActive(false);
}

// Showing needs a HUD to supply the prefab and engine, but hiding works from the stored handle
// alone, so the screen can be removed after the HUD is gone.
void UIController::ShowYouWon(bool toShow) {
  if (toShow) {
    UIController* self = getInstance();
    if (!self) return;
    // The handle is replaced only when the spawn succeeds, so a failed one keeps the earlier
    // screen removable.
    if (platform::GameObject* screen = self->engine().spawn(self->youWonPrefab)) currentYouWon = screen->handle();
    return;
  }
  // The handle goes on naming a removed screen, so a later call finds nothing to remove.
  if (currentYouWon) platform::Engine::current().destroy(*currentYouWon);
}

}  // namespace game
