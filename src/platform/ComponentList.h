#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

// Components in creation order, as the frame's steps call them. A destroyed component leaves a gap
// (null) that is closed only once gaps make up half the list, so destroying a dust puff in a long
// level does not move every other entry.
class ComponentList {
 public:
  void push(Component* c, std::uint64_t order) {
    items_.push_back(c);
    orders_.push_back(order);
  }
  // Leaves a gap where `c` (created as `order`) is, if it is in the list.
  void erase(const Component* c, std::uint64_t order) {
    const auto at = std::lower_bound(orders_.begin(), orders_.end(), order);
    if (at == orders_.end() || *at != order) return;
    Component*& slot = items_[static_cast<std::size_t>(at - orders_.begin())];
    if (slot != c) return;
    slot = nullptr;
    if (++gaps_ * 2 > items_.size()) closeGaps();
  }
  template <class Pred>
  void eraseIf(Pred pred) {
    for (auto& c : items_)
      if (c && pred(c)) {
        c = nullptr;
        ++gaps_;
      }
    closeGaps();
  }

  std::size_t size() const { return items_.size(); }
  Component* operator[](std::size_t i) const { return items_[i]; }  // null for a gap
  const std::vector<Component*>& items() const { return items_; }

 private:
  void closeGaps() {
    if (gaps_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i]) {
        items_[kept] = items_[i];
        orders_[kept] = orders_[i];
        ++kept;
      }
    items_.resize(kept);
    orders_.resize(kept);
    gaps_ = 0;
  }

  std::vector<Component*> items_;
  std::vector<std::uint64_t> orders_;  // creation order of each entry, gaps included, for the search
  std::size_t gaps_ = 0;
};

}  // namespace platform
