#pragma once
#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform::physics {

// The pairs of a trigger and a collider it touches, as the last trigger update left them, kept sorted
// both ways: as (trigger, other) and as (other, trigger), so that the pairs of one collider are found
// without looking at the level's others. Each pair is held once.
class TriggerPairs {
 public:
  using Pair = std::pair<ColliderId, ColliderId>;
  // Orders pairs by their first alone, to find all those of one collider.
  struct ByFirst {
    bool operator()(const Pair& p, ColliderId id) const { return p.first < id; }
    bool operator()(ColliderId id, const Pair& p) const { return id < p.first; }
  };

  // A pair (trigger, other) that is not held yet.
  void add(Pair pair);
  // A pair (trigger, other), if it is held.
  void remove(Pair pair);
  // Every pair `id` is in, as the trigger or as the other.
  void forget(ColliderId id);

  // The pairs with `id` as their trigger, as (trigger, other), by other.
  std::span<const Pair> asTrigger(ColliderId id) const { return pairsOf(touching_, id); }
  // The pairs with `id` as the other, as (other, trigger), by trigger.
  std::span<const Pair> asOther(ColliderId id) const { return pairsOf(touchedBy_, id); }
  bool isInAny(ColliderId id) const { return !asTrigger(id).empty() || !asOther(id).empty(); }
  std::size_t size() const { return touching_.size(); }

 private:
  // The pairs whose first is `id`, in a list sorted by first.
  static std::span<const Pair> pairsOf(const std::vector<Pair>& list, ColliderId id) {
    const auto [first, last] = std::equal_range(list.begin(), list.end(), id, ByFirst{});
    return {list.data() + (first - list.begin()), static_cast<std::size_t>(last - first)};
  }

  std::vector<Pair> touching_, touchedBy_;
};

}  // namespace platform::physics
