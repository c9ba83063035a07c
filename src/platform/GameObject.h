#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class Component;
class Engine;
namespace physics {
class Collider2D;
class Physics2D;
class RestingComponents;
}

// A scene object: a name, a tag, an active flag, a transform and the components that give it
// behaviour. Objects are owned by the engine (with their scene, or in the set kept across scene
// loads); everything else reaches them through handles.
class GameObject : public Recycled {
 public:
  using Children = std::vector<GameObject*, Recycling<GameObject*>>;
  using Components = std::vector<std::unique_ptr<Component>, Recycling<std::unique_ptr<Component>>>;

  GameObject(Engine& engine, std::uint64_t id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  std::uint64_t id() const { return id_; }
  Handle<GameObject> handle() { return {this, life_}; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  // Path of names from the root, e.g. "Player/GroundCheck"; used in messages and traces.
  std::string path() const;

  // An object is active in the hierarchy when it and all its ancestors are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // True once destruction was asked for this object or an ancestor; it is carried out after the
  // current step, and a condemned object gets no further calls but its deactivation and destruction.
  bool isCondemned() const;

  // Transform. Local values are relative to the parent; world values compose the parents' position,
  // scale and rotation about z (the only rotation that turns a 2D world).
  // Every change is told to the engine (see Engine::objectMoved), so that collision follows only
  // what moved.
  Vec3 localPosition() const { return settled().localPosition_; }
  void setLocalPosition(Vec3 p) { assign(settled().localPosition_, p); }
  Vec3 localScale() const { return settled().localScale_; }
  void setLocalScale(Vec3 s) { assign(settled().localScale_, s); }
  Vec3 localRotation() const { return settled().localRotation_; }
  void setLocalRotation(Vec3 eulerDegrees) { assign(settled().localRotation_, eulerDegrees); }
  void rotate(Vec3 eulerDegrees) {
    GameObject& o = settled();
    assign(o.localRotation_, o.localRotation_ + eulerDegrees);
  }

  // A component that works out the object's local transform when it is asked for rather than every
  // frame (see TransformDriver): every read or write of the transform, the object's own or through a
  // child's, lets it put there first what is due.
  class TransformSource {
   public:
    virtual void settleTransform() = 0;
    // A collider was added to the object or below it: collision must hear of moves as they happen.
    virtual void collidersBelow() = 0;
    // When the source changes nothing but the object's scale, the same on every axis and never past
    // this factor either way (a pulse), so that what lies below it can be bounded without asking;
    // negative when it may move the object otherwise.
    virtual float largestScaleOnly() const { return -1; }

   protected:
    ~TransformSource() = default;
  };
  // Told to the engine as a move: what follows moves learns that this object now moves unasked.
  void setTransformSource(TransformSource* source);
  TransformSource* transformSource() const { return source_; }
  // True while its source puts the transform there that someone asked for.
  bool settlingFromSource() const { return settling_; }
  bool hasCollidersBelow() const { return collidersBelow_ > 0; }

  // Every move of any object takes the next tick of one clock (a move: a change of its local
  // transform to the bit, a new parent, a new transform source, its making). An object none of whose moves, nor
  // its parents', came after a tick is where it was then, so what was worked out from its place then
  // still holds (a shadow under an enemy that waits in the air).
  static std::uint64_t moveClock() { return moveClock_; }
  bool unmovedSince(std::uint64_t tick) const;

  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 lossyScale() const;
  float worldRotationZ() const;
  // The three above at once, to the bit, in one walk up the parents (collision places every moved
  // collider by them).
  struct WorldPlacement {
    Vec3 position;
    Vec3 scale;
    float rotationZ = 0;
  };
  WorldPlacement worldPlacement() const;
  // World position of a point given in this object's local space.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  GameObject* parent() const { return parent_; }
  const Children& children() const { return children_; }
  GameObject* root();
  // Re-parents the object; with keepWorld its world position stays, otherwise its local values do.
  void setParent(GameObject* newParent, bool keepWorld = true);
  bool isDescendantOf(const GameObject* other) const;
  // Finds a direct or indirect child by name path ("Arm/Hand").
  GameObject* findChild(const std::string& path) const;

  const Components& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  // A handle to the first component of type T, or an empty handle.
  template <class T>
  Handle<T> getComponentHandle() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // Adds a component at run time; it gets its creation and activation calls at once.
  template <class T>
  T& addComponent();

  bool isPersistent() const { return persistent_; }

 private:
  friend class Engine;
  friend class SceneBuilder;
  friend class physics::Physics2D;
  friend class physics::RestingComponents;
  void attach(std::unique_ptr<Component> component);
  // Stores the value always (a zero keeps its sign, as the trace shows it) and reports a real change.
  void assign(Vec3& field, Vec3 value);
  // The object, with what its transform source has due put in place.
  GameObject& settled() const {
    if (source_ && !settling_) settle();
    return const_cast<GameObject&>(*this);
  }
  void settle() const;
  void movedNow() { movedAt_ = ++moveClock_; }

  Engine* engine_;
  std::uint64_t id_;
  std::shared_ptr<LifeToken> life_ = newLifeToken();
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool condemned_ = false;
  bool doomed_ = false;  // taken into the engine's current round of destruction
  bool persistent_ = false;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  Vec3 localRotation_{};
  GameObject* parent_ = nullptr;
  Children children_;
  Components components_;
  TransformSource* source_ = nullptr;
  mutable bool settling_ = false;
  std::vector<physics::Collider2D*, Recycling<physics::Collider2D*>> colliders_;  // its own registered with the collision system, kept by it
  int collidersBelow_ = 0;  // the same for this object and all below it, so a move of scenery asks nothing
  int restsBelow_ = 0;  // how often a resting component watches this object or one below it
  std::uint64_t movedAt_ = 0;  // the clock's tick at its last move
  inline static std::uint64_t moveClock_ = 0;
};

}  // namespace platform

#include "platform/GameObject.inl"
