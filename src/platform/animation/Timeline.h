#pragma once
#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/Math.h"

namespace platform::animation {

// How a keyframe's value moves on towards the next keyframe.
enum class Curve {
  Linear,  // straight blend
  Step,    // holds until the next key, then jumps
  Smooth,  // eases out of this key and into the next
};

template <class T>
struct Keyframe {
  float time = 0;  // seconds from the start of the animation
  T value{};
  Curve curve = Curve::Linear;
};

inline float blend(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 blend(Vec2 a, Vec2 b, float t) { return {blend(a.x, b.x, t), blend(a.y, b.y, t)}; }
inline Color blend(Color a, Color b, float t) {
  return {blend(a.r, b.r, t), blend(a.g, b.g, t), blend(a.b, b.b, t), blend(a.a, b.a, t)};
}

// Keyframes of one animated value, in increasing time order (the loader guarantees it).
// Before the first key the first value holds; after the last key the last value holds.
template <class T>
struct Timeline {
  std::vector<Keyframe<T>> keys;

  bool empty() const { return keys.empty(); }

  T sample(float time) const {
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& key) { return t < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Keyframe<T>& key = *(next - 1);
    if constexpr (std::is_same_v<T, bool>) {
      return key.value;  // on/off values cannot be blended
    } else {
      if (key.curve == Curve::Step) return key.value;
      float t = (time - key.time) / (next->time - key.time);
      if (key.curve == Curve::Smooth) t = t * t * (3 - 2 * t);
      return blend(key.value, next->value, t);
    }
  }
};

}  // namespace platform::animation
