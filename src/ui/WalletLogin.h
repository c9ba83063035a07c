#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/ui/UIText.h"
#include "platform/wallet/Wallet.h"

namespace game {

// The game's end of the wallet, on the lobby's object: the lobby's wallet button asks through it to
// connect, approve or pay, and a wallet without a screen of its own asks the player here, on the
// lobby's payment dialog. Answers go to the lobby. A run without a wallet only says so in the log.
class WalletLogin : public platform::Component, public platform::wallet::PlayerPrompt {
 public:
  platform::Handle<platform::GameObject> paymentDialog;
  platform::Handle<platform::UIText> paymentQuestion;

  static void declare(platform::ComponentDecl<WalletLogin>& d);

  // The wallet button: connects, then approves, then plays, spending a credit on hand or paying one.
  void ClickWalletBtn();
  void Connect();
  void Approve();
  void Pay();
  // The payment dialog's confirm (true) and cancel (false) buttons.
  void AnswerPayment(bool pay);

  void ask(const std::string& question, std::function<void(bool yes)> answer) override;
  bool isAsking() const { return static_cast<bool>(pendingAnswer_); }

 protected:
  void start() override;

 private:
  // The run's wallet; null, with a line in the log, when there is none.
  platform::wallet::Wallet* wallet();
  void showDialog(bool show);

  std::function<void(bool)> pendingAnswer_;
};

}  // namespace game
