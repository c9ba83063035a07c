#pragma once
#include "platform/Engine.h"
#include "platform/wallet/Wallet.h"

namespace platform::wallet {

// A wallet for trying the play-to-earn lobby during development: it touches no network and no money.
// Connecting and approving succeed after a second of game time, as a real wallet answers after a
// while; a payment is put to the player as a question on the game's own screen.
class DevWallet final : public Wallet {
 public:
  static constexpr double kAnswerSeconds = 1.0;
  static constexpr const char* kPaymentQuestion = "Pay one credit?";

  // `reports` and `engine` outlive the wallet (both belong to the engine's WalletLink).
  DevWallet(Engine& engine, WalletReports& reports) : engine_(engine), reports_(reports) {}

  std::string name() const override { return "development wallet"; }
  void connect() override;
  void approve() override;
  void pay(PlayerPrompt& prompt) override;

 private:
  Engine& engine_;
  WalletReports& reports_;
};

}  // namespace platform::wallet
