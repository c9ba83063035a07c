/*
 * Keeps the same pairs in two sorted lists, one the mirror of the other, so every change is made
 * to both.
 */
#include "platform/physics/TriggerPairs.h"

#include <algorithm>

namespace platform::physics {

namespace {

using Pair = TriggerPairs::Pair;

void insertSorted(std::vector<Pair>& list, Pair pair) { list.insert(std::lower_bound(list.begin(), list.end(), pair), pair); }

void eraseSorted(std::vector<Pair>& list, Pair pair) {
  const auto at = std::lower_bound(list.begin(), list.end(), pair);
  if (at != list.end() && *at == pair) list.erase(at);
}

// Takes the pairs whose first is `id` out of `list`, and each one's mirror out of `mirrors`.
void eraseWithMirrors(std::vector<Pair>& list, std::vector<Pair>& mirrors, ColliderId id) {
  const auto [first, last] = std::equal_range(list.begin(), list.end(), id, TriggerPairs::ByFirst{});
  // With id 7, (7, 9) in `list` takes (9, 7) out of `mirrors`; `list` is cut only after the loop,
  // which still reads it.
  for (auto it = first; it != last; ++it) eraseSorted(mirrors, {it->second, id});
  list.erase(first, last);
}

}  // namespace

void TriggerPairs::add(Pair pair) {
  insertSorted(touching_, pair);
  insertSorted(touchedBy_, {pair.second, pair.first});
}

void TriggerPairs::remove(Pair pair) {
  eraseSorted(touching_, pair);
  eraseSorted(touchedBy_, {pair.second, pair.first});
}

void TriggerPairs::forget(ColliderId id) {
  eraseWithMirrors(touching_, touchedBy_, id);
  // Finds the pairs where `id` was the other; those with it as trigger have just left both lists.
  eraseWithMirrors(touchedBy_, touching_, id);
}

}  // namespace platform::physics
