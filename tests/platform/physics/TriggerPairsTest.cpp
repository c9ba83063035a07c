// The pair lists of the collision world: whatever is added, removed and forgotten, each collider's
// pairs read back, both ways round, as a plain set of the pairs held would give them.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/TriggerPairs.h"

namespace platform::physics {
namespace {

using Pair = TriggerPairs::Pair;

// What a plain set says of `id`: its pairs as the trigger, and as the other (flipped to (id, trigger)).
std::vector<Pair> asTrigger(const std::set<Pair>& held, ColliderId id) {
  std::vector<Pair> out;
  for (const Pair& p : held)
    if (p.first == id) out.push_back(p);
  return out;
}
std::vector<Pair> asOther(const std::set<Pair>& held, ColliderId id) {
  std::vector<Pair> out;
  for (const Pair& p : held)
    if (p.second == id) out.push_back({id, p.first});
  std::sort(out.begin(), out.end());
  return out;
}

TEST(TriggerPairsTest, ReadsBackAsAPlainSetOfPairs) {
  // Ids from the two ends of the range: the last id a world can hand out has pairs like any other.
  constexpr ColliderId kLast = std::numeric_limits<ColliderId>::max();
  const std::vector<ColliderId> ids = {1, 2, 3, 4, 5, 6, kLast - 1, kLast};
  std::mt19937 random(5);
  const auto pick = [&] { return ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)]; };
  TriggerPairs pairs;
  std::set<Pair> held;
  for (int step = 0; step < 3000; ++step) {
    const ColliderId a = pick(), b = pick();
    const int what = std::uniform_int_distribution<int>(0, 9)(random);
    if (a == b) continue;
    if (what < 5) {
      if (held.insert({a, b}).second) pairs.add({a, b});
    } else if (what < 9) {
      pairs.remove({a, b});  // held or not
      held.erase({a, b});
    } else {
      pairs.forget(a);
      std::erase_if(held, [&](const Pair& p) { return p.first == a || p.second == a; });
    }
    ASSERT_EQ(pairs.size(), held.size()) << "step " << step;
    for (const ColliderId id : ids) {
      const auto t = pairs.asTrigger(id), o = pairs.asOther(id);
      ASSERT_EQ(std::vector<Pair>(t.begin(), t.end()), asTrigger(held, id)) << "step " << step << ", id " << id;
      ASSERT_EQ(std::vector<Pair>(o.begin(), o.end()), asOther(held, id)) << "step " << step << ", id " << id;
      ASSERT_EQ(pairs.isInAny(id), !t.empty() || !o.empty());
    }
  }
}

}  // namespace
}  // namespace platform::physics
