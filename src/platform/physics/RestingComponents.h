#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform {
class Component;
class Engine;
class GameObject;
}  // namespace platform

namespace platform::physics {

// Which of its ticks a resting component has left.
enum class RestTicks { physicsSteps, frameTicks };

// Components that left one of their ticks because it would only find again what it found before:
// a stomped enemy lying still looks for the ground under it every physics step, the shadow of an
// enemy waiting in the air looks for its character every frame. Each rests until something it looks
// at may have changed: a collider on its layers is added, removed or moved, one of the objects it
// watches (or one above them) moves or goes, or it is switched on or off. It is then put back in
// its ticks at its old place, and looks again. Putting back one that would find the same is harmless
// (its tick does what it did), missing a change is not, so every such event wakes whatever it
// might concern.
class RestingComponents {
 public:
  // Room for a long level's stomped enemies and flyers' shadows, so that a steady frame allocates nothing.
  explicit RestingComponents(Engine& engine) : engine_(engine) { rests_.reserve(256); }
  RestingComponents(const RestingComponents&) = delete;
  RestingComponents& operator=(const RestingComponents&) = delete;

  // Takes `c` out of the ticks. Refused (false, and `c` keeps ticking) when a watched object or one
  // above it is placed by a transform source, whose moves are due when asked for, not told, or when
  // more objects are named than a rest can watch.
  bool add(Component& c, RestTicks ticks, std::uint32_t layers, std::initializer_list<GameObject*> watched);

  // A collider on the layer was added, removed or may have moved.
  void layerChanged(int layer) {
    if ((layers_ >> layer) & 1u) wakeThoseOnLayer(layer);
  }
  // `object` (a watched one or one above it) moved, or is about to go.
  void movedOrGoing(const GameObject& object);
  void switched(const Component& c);

 private:
  struct Rest {
    Component* component;
    RestTicks ticks;
    std::uint32_t layers;
    std::array<GameObject*, 2> watched;  // null where unused
  };

  void wakeThoseOnLayer(int layer);
  template <class Concerned>
  void wakeIf(Concerned concerned);
  void wake(const Rest& rest);
  static void countAbove(GameObject* watched, int by);

  Engine& engine_;
  std::vector<Rest> rests_;
  std::uint32_t layers_ = 0;  // every rest's layers together
};

}  // namespace platform::physics
