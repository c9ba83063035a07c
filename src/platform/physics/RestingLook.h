#pragma once
#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RestingComponents.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace platform::physics {

class Physics2D;

// The places and layers a tick looked at: the objects whose places it read (as many as a rest can
// watch; null where unused), the collision layers it asked about, and when.
class LookedAtPlaces {
 public:
  using Objects = std::array<GameObject*, 2>;

  // True when these are the objects and layers last looked at and none of them has changed since:
  // each object is the same one and neither it nor anything above it has moved, the mask is the same
  // and no collider on its layers was added, removed or moved. Otherwise they are taken as looked at
  // from now on, so that whatever the tick moves next counts as moved after the look.
  bool unchangedSince(Physics2D& physics, LayerMask layers, const Objects& objects);
  // Takes `c` out of `ticks` until one of them may change; see Physics2D::rest.
  bool rest(Component& c, RestTicks ticks) const;

 private:
  Physics2D* physics_ = nullptr;  // null until the first look
  Objects objects_{};
  std::uint64_t tick_ = 0;     // the move clock at the look
  std::uint32_t mask_ = 0;
  std::uint64_t changes_ = 0;  // on the mask's layers, at the look
};

// What a component's tick reads, so that a tick that would read the same as the last one that did
// its work can skip that work and rest out of its tick until something it reads may change. The
// values of its own it reads (its tuning, and what it left that others may change) are named once,
// as the look is made; the objects and layers, which may be absent or hang on a setting, at each tick:
//   RestingLook<float, bool> look_{radius, grounded};
//   void fixedUpdate() override {
//     if (look_.holds(engine().physics(), ground, {probe})) {
//       look_.rest(*this, RestTicks::physicsSteps);
//       return;
//     }
//     ...the work: it may move the objects and change the values...
//     look_.done();
//   }
// `holds` compares every object, the layers (see LookedAtPlaces) and every value, to the last bit,
// with what the last look read and its work left (taken by `done`).
template <class... Values>
class RestingLook {
 public:
  explicit RestingLook(const Values&... values) : read_(values...) {}
  RestingLook(const RestingLook&) = delete;
  RestingLook& operator=(const RestingLook&) = delete;

  bool holds(Physics2D& physics, LayerMask layers, const LookedAtPlaces::Objects& objects) {
    const bool placesHold = places_.unchangedSince(physics, layers, objects);
    if (placesHold && kept_ && valuesHold(std::index_sequence_for<Values...>{})) return true;
    kept_ = false;
    return false;
  }
  // The work is done: what it left is what the next tick compares with.
  void done() {
    left_ = std::apply([](const Values&... v) { return std::tuple<Values...>(v...); }, read_);
    kept_ = true;
  }
  bool rest(Component& c, RestTicks ticks) const { return places_.rest(c, ticks); }

 private:
  template <class T>
  static bool same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec3>)
      return sameBits(a, b);  // 0 and -0 differ, as they do in a trace
    else
      return a == b;
  }
  template <std::size_t... I>
  bool valuesHold(std::index_sequence<I...>) const {
    return (same(std::get<I>(read_), std::get<I>(left_)) && ...);
  }

  std::tuple<const Values&...> read_;
  std::tuple<Values...> left_{};
  bool kept_ = false;  // `left_` holds what the last look's work left
  LookedAtPlaces places_;
};

}  // namespace platform::physics
