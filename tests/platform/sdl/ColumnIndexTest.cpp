// The view's column index against a plain list of every key and its stretch: through random filings,
// moves across crowded columns, switches to everywhere and removals, it finds each key that may meet
// a stretch, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "platform/sdl/ColumnIndex.h"

namespace platform::sdl {
namespace {

using Key = std::pair<unsigned long, unsigned long>;
constexpr float kWidth = 8;

struct Stretch {
  float left, right;
};

// What a query over [left, right] must find: every key filed everywhere, and every key filed by a
// stretch whose columns meet those of the query (all of them for a query too wide to look column by
// column).
std::vector<Key> expected(const std::map<Key, std::optional<Stretch>>& model, float left, float right) {
  const auto column = [](float x) { return static_cast<long>(std::floor(x / kWidth)); };
  const bool wide = column(right) - column(left) > 64;
  std::vector<Key> found;
  for (const auto& [key, stretch] : model)
    if (!stretch || wide || (column(stretch->left) <= column(right) && column(left) <= column(stretch->right)))
      found.push_back(key);
  return found;
}

TEST(ColumnIndexTest, FindsWhatAPlainListFindsThroughMovesSwitchesAndRemovals) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-40, 200), size(0, 30), roll(0, 1);
  ColumnIndex<Key> index(kWidth);
  std::map<Key, std::optional<Stretch>> model;  // nullopt: filed everywhere
  // A filing remembers the stretch it was made by and keeps it for any stretch within it.
  for (int step = 0; step < 20000; ++step) {
    const Key key{std::uniform_int_distribution<unsigned long>(0, 60)(random), step % 2};
    const float r = roll(random);
    if (r < 0.1f) {
      index.remove(key);
      model.erase(key);
    } else if (r < 0.15f) {
      index.fileEverywhere(key);
      model[key] = std::nullopt;
    } else {
      // Most moves are small steps, as a mover's are; some jump across the level (a retry).
      const auto known = model.find(key);
      const float left = known != model.end() && known->second && r < 0.8f ? known->second->left + roll(random) * 4 - 2
                                                                           : place(random);
      const Stretch s{left, left + size(random)};
      index.file(key, s.left, s.right);
      auto& kept = model[key];
      if (!(kept && kept->left <= s.left && s.right <= kept->right)) kept = s;
    }
    const float left = place(random), right = left + (roll(random) < 0.05f ? 1000.0f : size(random) * 2);
    std::vector<Key> found;
    index.forEachMeeting(left, right, [&](const Key& k) { found.push_back(k); });
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, expected(model, left, right)) << "step " << step;
  }
}

}  // namespace
}  // namespace platform::sdl
