#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Handle.h"
#include "platform/Routine.h"

namespace platform {

class Engine;
class GameObject;
struct ComponentType;
namespace physics {
class RestingComponents;
}
template <class C>
class ComponentDecl;
template <class T>
constexpr bool overridesTriggerEnter();

// Base of every behaviour attached to a scene object. The engine calls the hooks below in a fixed
// order (see docs/architecture.md, "Lifecycle"):
//   awake        once, when the component first finds its object active (on creation if it is)
//   onEnable     each time it becomes active and enabled
//   start        once, at the next frame's first-frame step
//   fixedUpdate  every physics step
//   onTriggerEnter  when another collider begins to overlap one of this object's trigger colliders
//   update       every frame tick
//   lateUpdate   every frame, after all updates and routines (cameras follow here)
//   onDisable    each time it stops being active and enabled
//   onDestroy    once, when it is destroyed
// Calls go in creation order. A component whose object is condemned gets only onDisable/onDestroy.
class Component : public Recycled {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Engine& engine() const;
  const ComponentType* type() const { return type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  Handle<Component> handle() { return {this, life_}; }
  template <class T>
  Handle<T> handleAs() {
    return Handle<T>(static_cast<T*>(this), life_);
  }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

  // Starts a timed routine owned by this component: it stops when the component is destroyed.
  void startRoutine(Routine routine);
  // The order of its creation among all components: the order of every step's calls.
  std::uint64_t creationOrder() const { return order_; }
  // Left out of the frame ticks for now (see pauseUpdates).
  bool updatesPaused() const { return updatesPaused_; }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // A component that keeps one of these three as it is asks for no further calls of it: the engine
  // then leaves it out of that step, so ground and coins cost the frame nothing.
  virtual void fixedUpdate() { skipsFixedUpdate_ = true; }
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  virtual void update() { skipsUpdate_ = true; }
  virtual void lateUpdate() { skipsLateUpdate_ = true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Called instead of any of the above on a copy of a template made only for its memory, when a level
  // names the template (see Engine, "copies made ready"): a component that makes pieces of its own
  // as it wakes (a skeleton's animation state, a sound source) makes them here, so that their memory
  // waits with the recycler for the copies to come. Nothing else of the copy runs.
  virtual void makeWhatItWillNeed() {}

  // For a component whose frame tick has nothing to do for a while (an emitter with nothing to
  // move): while paused it is left out of the frame ticks; resumed, it is called again in its place.
  void pauseUpdates(bool paused);
  // The same for the physics step's call (an enemy waiting to wake).
  void pauseFixedUpdates(bool paused);

 private:
  friend class Engine;
  friend class SceneBuilder;
  friend class physics::RestingComponents;
  template <class T>
  friend constexpr bool overridesTriggerEnter();
  GameObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::shared_ptr<LifeToken> life_ = newLifeToken();
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool skipsFixedUpdate_ = false;
  bool skipsUpdate_ = false;
  bool skipsLateUpdate_ = false;
  bool updatesPaused_ = false;
  bool fixedUpdatesPaused_ = false;
  int rests_ = 0;               // entries it has with the collision system's resting components
  std::uint64_t order_ = 0;     // creation order
};

}  // namespace platform
