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
  Event() { listeners_.reserve(16); }  // a level's shots and rockets, without growing mid-level

  void addListener(std::shared_ptr<LifeToken> owner, std::function<void()> fn) {
    // Every shot of a level listens for the retry: those of shots gone make room before the list grows.
    if (listeners_.size() == listeners_.capacity() && firing_ == 0)
      std::erase_if(listeners_, [](const Listener& l) { return l.owner && !l.owner->alive; });
    listeners_.push_back({std::move(owner), std::move(fn)});
  }
  // A listener that lives as long as the event.
  void addListener(std::function<void()> fn) { listeners_.push_back({nullptr, std::move(fn)}); }

  void invoke() {
    ++firing_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const auto& owner = listeners_[i].owner;
      if (owner && !owner->alive) continue;
      auto fn = listeners_[i].fn;  // a copy: the list may grow while it runs
      fn();
    }
    --firing_;
  }

  std::size_t listenerCount() const { return listeners_.size(); }
  void clear() { listeners_.clear(); }

 private:
  struct Listener {
    std::shared_ptr<LifeToken> owner;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
  int firing_ = 0;  // while it fires, the list only grows: its calls go by place
};

}  // namespace platform
