#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/wallet/Wallet.h"

namespace platform::wallet {

// Ties a run's wallet to one engine: it holds the wallet (or none), takes the wallet's answers from
// any thread and hands them to the game's listener on the game thread, in the order they came.
// There is one per engine, made on first use: WalletLink::of(engine).
class WalletLink final : public EngineSystem, public WalletReports {
 public:
  static WalletLink& of(Engine& engine);

  WalletLink();
  ~WalletLink() override;
  WalletLink(const WalletLink&) = delete;
  WalletLink& operator=(const WalletLink&) = delete;

  // The run's wallet; null for a run without one.
  void setWallet(std::unique_ptr<Wallet> wallet);
  Wallet* wallet() const { return wallet_.get(); }

  // The one listener, until `life` ends or another takes its place. Answers waiting for a listener
  // are handed over at once.
  void setListener(WalletListener& listener, std::shared_ptr<LifeToken> life);

  void connectResult(bool connected) override;
  void approveResult(bool approved) override;
  void paymentConfirmed() override;
  void paymentDeclined() override;

  // Answers not yet handed to a listener.
  std::size_t waitingCount() const;

  // The next frame: answers that came from other threads reach the listener before the frame ticks.
  void beforeUpdates() override { deliverWaiting(); }

 private:
  enum class Kind { Connect, Approve, Paid, Declined };
  struct Report {
    Kind kind;
    bool value;
  };

  void post(Report report);
  void deliverWaiting();
  WalletListener* liveListener() const;

  std::thread::id gameThread_;
  mutable std::mutex mutex_;
  std::vector<Report> waiting_;
  std::unique_ptr<Wallet> wallet_;
  WalletListener* listener_ = nullptr;
  std::shared_ptr<LifeToken> listenerLife_;
};

}  // namespace platform::wallet
