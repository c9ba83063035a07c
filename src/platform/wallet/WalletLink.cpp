#include "platform/wallet/WalletLink.h"

namespace platform::wallet {

WalletLink& WalletLink::of(Engine& engine) { return engine.extension<WalletLink>(); }

WalletLink::WalletLink() : gameThread_(std::this_thread::get_id()) {}

WalletLink::~WalletLink() = default;

void WalletLink::setWallet(std::unique_ptr<Wallet> wallet) { wallet_ = std::move(wallet); }

void WalletLink::setListener(WalletListener& listener, std::shared_ptr<LifeToken> life) {
  listener_ = &listener;
  listenerLife_ = std::move(life);
  deliverWaiting();
}

void WalletLink::connectResult(bool connected) { post({Kind::Connect, connected}); }
void WalletLink::approveResult(bool approved) { post({Kind::Approve, approved}); }
void WalletLink::paymentConfirmed() { post({Kind::Paid, true}); }
void WalletLink::paymentDeclined() { post({Kind::Declined, false}); }

std::size_t WalletLink::waitingCount() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

void WalletLink::post(Report report) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(report);
  }
  if (std::this_thread::get_id() == gameThread_) deliverWaiting();
}

WalletListener* WalletLink::liveListener() const {
  return listenerLife_ && listenerLife_->alive ? listener_ : nullptr;
}

// One answer at a time, taken off the queue before it is handed over: the listener may ask the
// wallet again, and an answer given then on the game thread comes in right behind this one.
void WalletLink::deliverWaiting() {
  while (WalletListener* listener = liveListener()) {
    Report next;
    {
      std::lock_guard lock(mutex_);
      if (waiting_.empty()) return;
      next = waiting_.front();
      waiting_.erase(waiting_.begin());
    }
    switch (next.kind) {
      case Kind::Connect: listener->ConnectResult(next.value); break;
      case Kind::Approve: listener->ApproveResult(next.value); break;
      case Kind::Paid: listener->ConfirmPayment(); break;
      case Kind::Declined: listener->PaymentDeclined(); break;
    }
  }
}

}  // namespace platform::wallet
