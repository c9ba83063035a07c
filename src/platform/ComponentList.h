#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

// Components in creation order, as the frame's steps call them. A removed component leaves a gap
// (null) that is closed only once gaps make up half the list, so destroying a dust puff in a long
// level does not move every other entry, and a component switched off and on again takes its old
// place back.
class ComponentList {
 public:
  // Appends a component newer than every other in the list. A full list closes its gaps rather than
  // growing, when it has any.
  void push(Component* c, std::uint64_t order) {
    if (items_.size() == items_.capacity() && gaps_ > 0 && !iterating_) closeGaps();
    items_.push_back(c);
    orders_.push_back(order);
  }
  // Puts `c` (created as `order`) at its place in creation order, unless it is there already. A
  // component put before the one `forEach` is calling now is not called in that round.
  void insert(Component* c, std::uint64_t order) {
    const auto at = std::lower_bound(orders_.begin(), orders_.end(), order);
    const auto index = static_cast<std::size_t>(at - orders_.begin());
    if (at != orders_.end() && *at == order) {
      if (!items_[index]) --gaps_;
      items_[index] = c;
      return;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), c);
    orders_.insert(at, order);
    if (iterating_ && index <= cursor_) ++cursor_;
  }
  // Leaves a gap where `c` (created as `order`) is, if it is in the list.
  void erase(const Component* c, std::uint64_t order) {
    const auto at = std::lower_bound(orders_.begin(), orders_.end(), order);
    if (at == orders_.end() || *at != order) return;
    Component*& slot = items_[static_cast<std::size_t>(at - orders_.begin())];
    if (slot != c) return;
    slot = nullptr;
    if (++gaps_ * 2 > items_.size() && !iterating_) closeGaps();
  }
  template <class Pred>
  void eraseIf(Pred pred) {
    for (auto& c : items_)
      if (c && pred(c)) {
        c = nullptr;
        ++gaps_;
      }
    if (!iterating_) closeGaps();
  }

  // Calls `f` on every component of the list in order, also on those put in meanwhile after the
  // one being called. Gaps are closed only when the round is over.
  template <class F>
  void forEach(F f) {
    iterating_ = true;
    for (cursor_ = 0; cursor_ < items_.size(); ++cursor_)
      if (Component* c = items_[cursor_]) f(*c);
    iterating_ = false;
    if (gaps_ * 2 > items_.size()) closeGaps();
  }

  std::size_t size() const { return items_.size(); }
  void compact() {
    if (!iterating_) closeGaps();
  }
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
  std::size_t cursor_ = 0;  // the entry forEach is calling
  bool iterating_ = false;
};

}  // namespace platform
