/*
 * Turns a press of the wallet button into a connect, approve or pay request to the run's wallet,
 * and puts the wallet's yes-or-no questions on a dialog. Each request looks up the wallet first
 * and, if there is one, sets the lobby waiting before calling it. Pay hands this object over as
 * the prompt, and ask then keeps the callback in pendingAnswer_ until AnswerPayment or a newer
 * question uses it up.
 */
#include "ui/WalletLogin.h"

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/wallet/WalletLink.h"
#include "ui/Lobby.h"

namespace game {

void WalletLogin::declare(platform::ComponentDecl<WalletLogin>& d) {
  d.describe(
      "The game's end of the player's wallet, on the lobby's object: bind the lobby's wallet button to "
      "`ClickWalletBtn` and the payment dialog's confirm and cancel buttons to `AnswerPayment` with true and false. "
      "Without a wallet (`--wallet` on the command line) the button only says so in the log.");
  d.field("paymentDialog", &WalletLogin::paymentDialog)
      .doc("The dialog a wallet without a screen of its own asks the player to pay on; hidden until then.");
  d.field("paymentQuestion", &WalletLogin::paymentQuestion).doc("The dialog's question.");
  d.action("ClickWalletBtn", &WalletLogin::ClickWalletBtn);
  d.action("Connect", &WalletLogin::Connect);
  d.action("Approve", &WalletLogin::Approve);
  d.action("Pay", &WalletLogin::Pay);
  d.action("AnswerPayment", &WalletLogin::AnswerPayment);
}

void WalletLogin::start() { showDialog(false); }

platform::wallet::Wallet* WalletLogin::wallet() {
  platform::wallet::Wallet* w = platform::wallet::WalletLink::of(engine()).wallet();
  if (!w) engine().log().info("No wallet in this run: start the game with --wallet dev to try the wallet button");
  return w;
}

// Each press takes only the first step still open: not connected leads to Connect, connected but
// not approved to Approve. After that, 1 credit on hand starts play, while 0 credits or no lobby
// leads to Pay.
void WalletLogin::ClickWalletBtn() {
  Lobby* lobby = Lobby::getInstance();
  if (!Lobby::isWalletConnected()) Connect();
  else if (!Lobby::isWalletApproved()) Approve();
  else if (lobby && lobby->credits > 0) lobby->ClickPlay();
  else Pay();
}

void WalletLogin::Connect() {
  platform::wallet::Wallet* w = wallet();
  if (!w) return;
  // The lobby is set waiting before the request goes out, so an answer that arrives during the
  // call finds it already waiting.
  if (Lobby* lobby = Lobby::getInstance()) lobby->WaitForWallet();
  engine().log().info(fmt::format("Asking the {} to connect", w->name()));
  w->connect();
}

void WalletLogin::Approve() {
  platform::wallet::Wallet* w = wallet();
  if (!w) return;
  if (Lobby* lobby = Lobby::getInstance()) lobby->WaitForWallet();
  engine().log().info(fmt::format("Asking the {} to approve credits", w->name()));
  w->approve();
}

void WalletLogin::Pay() {
  platform::wallet::Wallet* w = wallet();
  if (!w) return;
  if (Lobby* lobby = Lobby::getInstance()) lobby->WaitForWallet();
  engine().log().info(fmt::format("Asking the {} for one credit", w->name()));
  w->pay(*this);
}

void WalletLogin::ask(const std::string& question, std::function<void(bool yes)> answer) {
  // With no dialog there is no button to press, so the callback gets its false at once instead of
  // being kept unanswered.
  if (!paymentDialog) {
    engine().log().error("The lobby has no payment dialog to ask the player on: the payment is cancelled");
    answer(false);
    return;
  }
  // A new question replaces one still open, which counts as turned down.
  if (auto earlier = std::exchange(pendingAnswer_, nullptr)) earlier(false);
  pendingAnswer_ = std::move(answer);
  if (paymentQuestion) paymentQuestion->setText(question);
  showDialog(true);
}

void WalletLogin::AnswerPayment(bool pay) {
  // The callback is taken out and the dialog hidden before it runs, so a callback that asks a new
  // question keeps that question and its open dialog. A second press finds nothing pending and
  // calls nothing.
  auto answer = std::exchange(pendingAnswer_, nullptr);
  showDialog(false);
  if (answer) answer(pay);
}

void WalletLogin::showDialog(bool show) {
  if (paymentDialog) paymentDialog->setActive(show);
}

}  // namespace game
