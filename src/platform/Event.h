#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Handle.h"

namespace platform {

// An event without arguments. Listeners belong to an owner (usually a component); listeners whose
// owner has been destroyed are skipped when the event fires. Listeners are called in the order
// they were added; one added while the event fires is first called on the next firing.
class Event {
 public:
  void addListener(std::shared_ptr<LifeToken> owner, std::function<void()> fn) {
    listeners_.push_back({std::move(owner), std::move(fn)});
  }
  // A listener that lives as long as the event.
  void addListener(std::function<void()> fn) { listeners_.push_back({nullptr, std::move(fn)}); }

  void invoke() {
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const auto& owner = listeners_[i].owner;
      if (owner && !owner->alive) continue;
      auto fn = listeners_[i].fn;  // a copy: the list may grow while it runs
      fn();
    }
  }

  std::size_t listenerCount() const { return listeners_.size(); }
  void clear() { listeners_.clear(); }

 private:
  struct Listener {
    std::shared_ptr<LifeToken> owner;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
};

}  // namespace platform
