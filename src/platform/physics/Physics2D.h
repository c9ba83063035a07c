#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RestingComponents.h"

namespace platform::physics {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

// The last ray one caller cast and what it found: the same ray cast again while no collider on its
// layers was added, removed or moved has the same answer, so it is not cast again (a shadow under
// an enemy waiting in the air, say). When it found nothing, the memo also knows a box around it
// with nothing on those layers near: a ray inside that box finds nothing either (the shadow of an
// enemy sinking into a pit). Each caller keeps its own.
class RaycastMemo {
 private:
  friend class Physics2D;
  bool valid_ = false;
  bool clear_ = false;  // `clearBox_` holds nothing on the mask's layers
  Box clearBox_;
  Vec2 origin_, direction_;
  float distance_ = 0;
  std::uint32_t mask_ = 0;
  std::uint64_t changes_ = 0;  // of the mask's layers when it was cast
  std::optional<RaycastHit2D> hit_;
};

// The same for a circle's overlaps (the ground check of an enemy lying still, or sinking).
class OverlapMemo {
 public:
  OverlapMemo() { found_.reserve(4); }  // the ground under a character: one or two pieces

 private:
  friend class Physics2D;
  bool valid_ = false;
  bool clear_ = false;
  Box clearBox_;
  Vec2 centre_;
  float radius_ = 0;
  std::uint32_t mask_ = 0;
  std::uint64_t changes_ = 0;
  std::vector<Collider2D*> found_;
};

// The engine's collision system: keeps the collision database in step with the collider components
// and turns overlaps that begin in a physics step into trigger-entered calls. Objects report their
// moves; only the colliders under a moved object are placed again, before the next query or at the
// end of the physics step, so the cost follows what moves rather than what the level holds.
class Physics2D : public EngineSystem {
 public:
  explicit Physics2D(Engine& engine);

  static Physics2D& of(Engine& engine);

  // Every active collider on the mask's layers overlapping the circle (z ignored), in creation order.
  // The list is the system's own and holds until the next query.
  std::span<Collider2D* const> overlapCircleAll(Vec2 centre, float radius, LayerMask mask);
  // The same through the caller's memo; the list is the memo's and holds until its next query.
  std::span<Collider2D* const> overlapCircleAll(Vec2 centre, float radius, LayerMask mask, OverlapMemo& memo);
  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, RaycastMemo& memo);

  // A count that grows whenever a collider on the mask's layers is added, removed or moved (every
  // move reported so far included): while it stays, those layers hold what they held.
  std::uint64_t changesOnLayers(LayerMask mask) {
    sync();
    return changesOn(mask);
  }

  // Takes a component out of the ticks named while its tick would only find again what it found
  // last time: until a collider on the mask's layers is added, removed or moved, one of the watched
  // objects or one above them moves or goes, or the component is switched on or off. Then it is put
  // back in its place and looks again. False, and nothing changed, where a watched object's moves
  // are not all told (one placed by a transform source). See RestingComponents.
  bool rest(Component& c, RestTicks ticks, LayerMask mask, std::initializer_list<GameObject*> watched) {
    return rests_.add(c, ticks, mask.bits, watched);
  }

  void add(Collider2D& collider);
  void remove(Collider2D& collider);
  // A component joined an object with colliders: its triggers may now wait for more.
  void componentAttached(GameObject& object);

  void physicsStepEnd() override;
  void objectMoved(GameObject& object) override;
  bool followsMoves() const override { return true; }
  void objectDestroyed(GameObject& object) override;
  void componentSwitched(Component& c, bool on) override;

 private:
  void sync();
  void markMoved(GameObject& object);
  static bool onBody(const Collider2D& collider);
  std::uint64_t changesOn(LayerMask mask) const;
  std::optional<Box> clearAround(const Box& asked, LayerMask mask) const;
  int groupOf(const GameObject& object) const;
  std::uint32_t groupsWaitedFor(const GameObject& triggerOwner) const;

  Engine& engine_;
  CollisionWorld world_;
  // Nodes from the recycler: every copy with a collider (a shot) adds one.
  std::unordered_map<ColliderId, Collider2D*, std::hash<ColliderId>, std::equal_to<ColliderId>,
                     Recycling<std::pair<const ColliderId, Collider2D*>>>
      colliders_;
  std::vector<Collider2D*> moved_;  // placed again at the next sync, in registration (id) order
  std::array<std::uint64_t, kLayerCount> layerChanges_{};  // colliders added, removed or moved on each layer
  // The tags some component's trigger waits for, each filed as a group of its own from 1; any other
  // tag is group 0. Fixed when the engine starts, from the component types it knows.
  std::unordered_map<std::string, int> groupOfTag_;
  std::vector<ColliderId> foundIds_;
  std::vector<Collider2D*> found_;
  RestingComponents rests_{engine_};
};

}  // namespace platform::physics
