#pragma once
#include <functional>
#include <string>

namespace platform::wallet {

// What a wallet tells the game. The game's side (the lobby) implements it; every call comes on the
// game thread, between frame steps.
class WalletListener {
 public:
  virtual ~WalletListener() = default;
  virtual void ConnectResult(bool connected) = 0;
  virtual void ApproveResult(bool approved) = 0;
  // One credit was paid.
  virtual void ConfirmPayment() = 0;
  // The payment did not happen (the player or the wallet turned it down).
  virtual void PaymentDeclined() = 0;
};

// Where a wallet sends its answers. Safe to call from any thread: answers from another thread are
// queued and reach the listener at the next frame; answers on the game thread reach it at once.
// Answers that come while no listener is there wait for one.
class WalletReports {
 public:
  virtual ~WalletReports() = default;
  virtual void connectResult(bool connected) = 0;
  virtual void approveResult(bool approved) = 0;
  virtual void paymentConfirmed() = 0;
  virtual void paymentDeclined() = 0;
};

// A yes-or-no question put to the player on the game's own screen, for wallets that have no screen
// of their own. `answer` is called once, on the game thread, unless the screen goes away first.
class PlayerPrompt {
 public:
  virtual ~PlayerPrompt() = default;
  virtual void ask(const std::string& question, std::function<void(bool yes)> answer) = 0;
};

// The player's wallet as the game sees it. Each request returns at once and is answered once, later,
// through the WalletReports the wallet was made with. Requests are made on the game thread.
class Wallet {
 public:
  virtual ~Wallet() = default;
  // For the log: "development wallet", for example.
  virtual std::string name() const = 0;
  // Links the player's wallet to the game.
  virtual void connect() = 0;
  // Lets the game take credits from the linked wallet.
  virtual void approve() = 0;
  // Takes one credit. A wallet with its own confirmation screen ignores `prompt`.
  virtual void pay(PlayerPrompt& prompt) = 0;
};

}  // namespace platform::wallet
