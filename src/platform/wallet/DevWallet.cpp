/*
 * Plays the part of a wallet by answering through WalletReports: connect and approve report
 * success after a wait in a detached routine, and pay passes on the player's yes or no.
 */
#include "platform/wallet/DevWallet.h"

#include <functional>

#include "platform/Routine.h"

namespace platform::wallet {

namespace {

// Game time, so a paused game keeps the answer back as it keeps everything else back.
Task<bool> answerAfter(double seconds, std::function<void()> answer) {
  // The routine holds its own copy of `answer`, which must last through this wait, after the
  // caller has returned.
  co_await WaitForSeconds{seconds};
  answer();
  co_return true;
}

}  // namespace

void DevWallet::connect() {
  engine_.log().info("Development wallet: connecting (no network, no money)");
  // The routine gets the reports and not `this`, so its answer does not need the wallet to be
  // there still.
  WalletReports* reports = &reports_;
  engine_.scheduler().detach(answerAfter(kAnswerSeconds, [reports] { reports->connectResult(true); }),
                             engine_.lifeToken());
}

void DevWallet::approve() {
  engine_.log().info("Development wallet: approving credits");
  WalletReports* reports = &reports_;
  engine_.scheduler().detach(answerAfter(kAnswerSeconds, [reports] { reports->approveResult(true); }),
                             engine_.lifeToken());
}

void DevWallet::pay(PlayerPrompt& prompt) {
  engine_.log().info("Development wallet: asking the player to pay one credit");
  WalletReports* reports = &reports_;
  prompt.ask(kPaymentQuestion, [reports](bool yes) {
    if (yes) reports->paymentConfirmed();
    else reports->paymentDeclined();
  });
}

}  // namespace platform::wallet
