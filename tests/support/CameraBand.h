#pragma once
#include <vector>

#include "support/Trace.h"

namespace testing_support {

// The level camera's band: a live runner it follows stays between 20 % and 80 % of the view's height
// (a little more either way for the shake of a stomp). The camera's half height is 5.5 units.
inline constexpr double kBandBottom = 0.2 - 0.02, kBandTop = 0.8 + 0.02, kHalfViewHeight = 5.5;

// The frames in which the camera followed the live runner and the runner's feet were outside the band.
inline std::vector<int> framesOutOfTheBand(const Trace& t) {
  std::vector<int> out;
  for (const auto& f : t.frames) {
    if (f["player"].is_null() || f["camera"].is_null() || f["camera"]["follow"] != "Player") continue;
    if (f["Player"]["isDead"].get<bool>()) continue;
    const double feet = f["player"]["position"][1].get<double>();
    const double bottom = f["camera"]["position"][1].get<double>() - kHalfViewHeight;
    const double place = (feet - bottom) / (2 * kHalfViewHeight);
    if (place < kBandBottom || place > kBandTop) out.push_back(f["frame"].get<int>());
  }
  return out;
}

}  // namespace testing_support
