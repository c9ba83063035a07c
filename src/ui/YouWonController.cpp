/*
 * Runs the screen that follows the last level: on start it sets the scene and fills in the texts
 * from the player's static state, and from then on it reacts to presses. Both ways out, straight
 * from the button or by way of the prompt, end in Continue.
 */
#include "ui/YouWonController.h"

#include "game/LevelManager.h"
#include "game/Player.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/NumberFormat.h"
#include "ui/UIController.h"

namespace game {

void YouWonController::declare(platform::ComponentDecl<YouWonController>& d) {
  d.describe(
      "The you-won screen (the template the heads-up display puts up after the last level): the game's coin total and "
      "a button bound to `ClickYouWonBtn`, \"Next\" to the end screen, or in play-to-earn \"Collect Coins\", which opens "
      "`paymentPrompt`. It freezes the scenery: the background layers' drift and the rocket stop (and stay stopped after it "
      "closes, until a new game starts); `Pulse`, `MoveOverTime` and `Rotate` go on.");
  d.field("YouWonBtnText", &YouWonController::YouWonBtnText).doc("The button's label.");
  d.field("totalCoinsText", &YouWonController::totalCoinsText).doc("The coins of the whole game, in digit groups.");
  d.field("paymentPrompt", &YouWonController::paymentPrompt).doc("The play-to-earn prompt about collecting the coins; hidden at first.");
  d.action("ClickYouWonBtn", &YouWonController::ClickYouWonBtn);
  d.action("Continue", &YouWonController::Continue);
}

void YouWonController::start() {
  if (paymentPrompt) paymentPrompt->setActive(false);
  // The flag is static, so it outlives this object, and nothing in this class clears it.
  Player::freezeThings = true;
  if (totalCoinsText) totalCoinsText->setText(platform::formatGrouped(Player::totalCoins));
  if (YouWonBtnText) YouWonBtnText->Set(Player::isP2E ? "Collect\nCoins" : "Next");
}

void YouWonController::ClickYouWonBtn() {
  // Reads the same flag that chose the label in start, so words and action agree.
  if (Player::isP2E) {
    if (paymentPrompt) paymentPrompt->setActive(true);
    return;
  }
  Continue();
}

void YouWonController::Continue() {
  // This takes down the screen the component belongs to, so nothing after it uses a member.
  UIController::ShowYouWon(false);
  LevelManager::ShowEndScreen();
}

}  // namespace game
