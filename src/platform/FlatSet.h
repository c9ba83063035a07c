#pragma once
#include <algorithm>
#include <functional>
#include <vector>

namespace platform {

// A small sorted set kept in one vector: cleared and refilled every frame, it keeps its memory, so
// pressing a key allocates nothing once the game has run a little. For the few keys, buttons and
// fingers held at a time; lookups may use any type that compares with T (a string_view for strings).
template <class T>
class FlatSet {
 public:
  using const_iterator = typename std::vector<T>::const_iterator;

  // True when `value` was not in the set.
  bool insert(const T& value) {
    const auto at = std::lower_bound(items_.begin(), items_.end(), value, std::less<>());
    if (at != items_.end() && !std::less<>()(value, *at)) return false;
    items_.insert(at, value);
    return true;
  }
  template <class K>
  std::size_t erase(const K& key) {
    const auto at = find(key);
    if (at == items_.end()) return 0;
    items_.erase(at);
    return 1;
  }
  template <class K>
  const_iterator find(const K& key) const {
    const auto at = std::lower_bound(items_.begin(), items_.end(), key, std::less<>());
    return at != items_.end() && !std::less<>()(key, *at) ? at : items_.end();
  }
  template <class K>
  std::size_t count(const K& key) const {
    return find(key) == items_.end() ? 0 : 1;
  }
  void clear() { items_.clear(); }
  void reserve(std::size_t n) { items_.reserve(n); }
  bool empty() const { return items_.empty(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

}  // namespace platform
