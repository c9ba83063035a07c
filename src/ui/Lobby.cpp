/*
 * Turns button presses and the wallet's answers into a label, a credit count and a started game.
 * The connected and approved flags are static, so a lobby opened later in the run begins with the
 * label the last one reached, while credits belong to this object. Play and level map both cover
 * the screen first and load their scene from the transition's callback, with `starting_` raised in
 * between; a failed load lowers it and uncovers the screen.
 */
#include "ui/Lobby.h"

#include <fmt/format.h>

#include "game/Player.h"
#include "game/RunMode.h"
#include "game/SceneTransition.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/wallet/WalletLink.h"
#include "ui/WalletLogin.h"

namespace game {

void Lobby::declare(platform::ComponentDecl<Lobby>& d) {
  d.describe(
      "The lobby the main menu opens: a play button in an ordinary build; in a play-to-earn build the wallet button "
      "(\"Connect\", \"Approve\", then \"Play\", which pays one credit per game) with the credits on hand. Put a "
      "WalletLogin on the same object and bind the wallet button to its `ClickWalletBtn`.");
  d.field("P2EContainer", &Lobby::P2EContainer).required().doc("Everything of the play-to-earn lobby; shown only in play-to-earn.");
  d.field("P2EPrompt", &Lobby::P2EPrompt).doc("The play-to-earn explanation.");
  d.field("MobileContainer", &Lobby::MobileContainer).required().doc("Everything of the ordinary lobby; shown only outside play-to-earn.");
  d.field("mainBtnTxt", &Lobby::mainBtnTxt).doc("The wallet button's label.");
  d.field("mainBtn", &Lobby::mainBtn).doc("The wallet button; it takes no clicks while the wallet works.");
  d.field("loadingImg", &Lobby::loadingImg).doc("Shown while the wallet works on a request.");
  d.field("credits", &Lobby::credits).doc("Credits on hand when the lobby opens; a play-to-earn game spends one.");
  d.field("creditsTxt", &Lobby::creditsTxt).doc("Shows the credits on hand.");
  d.action("ClickPlay", &Lobby::ClickPlay);
  d.action("ClickPlayP2E", &Lobby::ClickPlayP2E);
  d.action("StartGame", &Lobby::StartGame);
  d.action("ClickBack", &Lobby::ClickBack);
  d.action("ClickLevelMap", &Lobby::ClickLevelMap);
}

void Lobby::start() {
  walletLogin_ = gameObject().getComponentHandle<WalletLogin>();
  if (P2EContainer) P2EContainer->setActive(Player::isP2E);
  if (MobileContainer) MobileContainer->setActive(!Player::isP2E);
  SetBtnText();
  ShowCredits();
  // Answers the wallet gave while no lobby was open come in now.
  platform::wallet::WalletLink::of(engine()).setListener(*this, lifeToken());
}

WalletLogin* Lobby::walletLogin() const { return walletLogin_.get(); }

void Lobby::SetBtnText() {
  if (loadingImg) loadingImg->setActive(false);
  if (!mainBtnTxt) return;
  // Connection is tested first, so an approved wallet that is not connected still reads "Connect";
  // connected but not approved gives "Approve", and both give "Play".
  mainBtnTxt->setText(!walletConnected ? "Connect" : walletApproved ? "Play" : "Approve");
}

void Lobby::MakeButtonInteractable() {
  if (mainBtn) mainBtn->setInteractable(true);
}

// Undone in two halves by the wallet's answers: SetBtnText hides the image and
// MakeButtonInteractable gives the clicks back. An answer that leaves the player in the lobby
// needs both calls.
void Lobby::WaitForWallet() {
  if (mainBtn) mainBtn->setInteractable(false);
  if (loadingImg) loadingImg->setActive(true);
}

// A refusal takes the same path as a success, so the button works again and the player can retry.
// The approved flag is left as it was.
void Lobby::ConnectResult(bool connected) {
  engine().log().info(connected ? "Wallet connected" : "Wallet not connected");
  walletConnected = connected;
  SetBtnText();
  MakeButtonInteractable();
}

void Lobby::ApproveResult(bool approved) {
  engine().log().info(approved ? "Wallet approved" : "Wallet not approved");
  walletApproved = approved;
  SetBtnText();
  MakeButtonInteractable();
}

void Lobby::ConfirmPayment() {
  engine().log().info("Payment confirmed: one credit");
  // The credit has to be added before ClickPlay, which turns back at zero. Starting from 0, the
  // count goes to 1 here and ClickPlay takes it to 0 again as the game starts.
  credits += 1;
  ShowCredits();
  ClickPlay();
}

void Lobby::PaymentDeclined() {
  engine().log().info("Payment cancelled");
  SetBtnText();
  MakeButtonInteractable();
}

void Lobby::ClickPlayP2E() {}

void Lobby::ClickPlay() {
  if (Player::isP2E) {
    if (credits <= 0) return;
    credits -= 1;
    ShowCredits();
  }
  // Raised before the screen begins to cover, so that from here on ClickBack cannot close the
  // lobby and ClickLevelMap cannot ask for a second scene.
  starting_ = true;
  SceneTransition::Out([self = handleAs<Lobby>()] {
    if (self) self->StartGame();
  });
}

// Mode and level number are set before the load, so the new scene finds them in place. With a
// `minLvl` of 1 the scene asked for is "Level-1".
void Lobby::StartGame() {
  RunMode::start(RunMode::mainGame());
  Player::currentLvl = Player::minLvl;
  // A missing first level leaves the menu running, uncovered.
  if (!engine().loadScene(fmt::format("Level-{}", Player::minLvl))) {
    starting_ = false;
    SceneTransition::In();
  }
}

void Lobby::ClickLevelMap() {
  if (starting_) return;
  starting_ = true;
  SceneTransition::Out([self = handleAs<Lobby>()] {
    // The engine is fetched afresh instead of through the lobby, so the map loads even if the
    // lobby is gone by then; only the flag needs the lobby.
    if (platform::Engine::current().loadScene("LevelMap")) return;
    if (self) self->starting_ = false;
    SceneTransition::In();
  });
}

void Lobby::update() {
  const auto& input = engine().input();
  if (input.getKeyDown(platform::keys::Escape) || input.gamepadButtonDown(platform::GamepadButton::Back) ||
      input.gamepadButtonDown(platform::GamepadButton::East))
    ClickBack();
}

void Lobby::ClickBack() {
  // The open question comes before the `starting_` test, so one press answers it and a second
  // press is needed to close the lobby.
  if (WalletLogin* login = walletLogin(); login && login->isAsking()) {
    login->AnswerPayment(false);
    return;
  }
  if (starting_) return;
  gameObject().setActive(false);
}

void Lobby::ShowCredits() {
  if (creditsTxt) creditsTxt->setText(fmt::format("Credits: {}", credits));
}

}  // namespace game
