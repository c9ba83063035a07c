/*
 * Turns the fields of the collider components into the plain descriptions that the collision code
 * takes, and ties a collider's place in the engine's physics to its being enabled. `describe`
 * reads the fields afresh at each call and leaves scale and rotation out.
 */
#include "platform/physics/Colliders.h"

#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Physics2D.h"

namespace platform::physics {

void Collider2D::declare(ComponentDecl<Collider2D>& d) {
  d.field("offset", &Collider2D::offset).doc("Centre of the shape, relative to the object's origin.");
  d.field("isTrigger", &Collider2D::isTrigger)
      .doc("A trigger zone: it reports what enters it and is never ground.");
  d.field("layer", &Collider2D::layer).doc("The physics layer; queries and ground checks pick layers.");
}

// A subclass that overrides either hook must call this one too, or its collider is not registered
// or withdrawn here.
void Collider2D::onEnable() { engine().physics().add(*this); }
void Collider2D::onDisable() { engine().physics().remove(*this); }

void BoxCollider2D::declare(ComponentDecl<BoxCollider2D>& d) {
  d.describe("A box-shaped collider, scaled and turned with its object.");
  d.inherit<Collider2D>();
  d.field("size", &BoxCollider2D::size).doc("Width and height in world units.");
}

ColliderDesc BoxCollider2D::describe() const {
  // The z parts are dropped. The last 0 is the user data; `group` and `listensTo` keep their
  // defaults, group 0 and all groups.
  return {BoxShape{{size.x, size.y}, {offset.x, offset.y}}, layer.index, isTrigger, 0};
}

void CircleCollider2D::declare(ComponentDecl<CircleCollider2D>& d) {
  d.describe("A round collider, scaled with its object.");
  d.inherit<Collider2D>();
  d.field("radius", &CircleCollider2D::radius).doc("Radius in world units.");
}

ColliderDesc CircleCollider2D::describe() const {
  // The radius goes in unscaled: `CollisionWorld` multiplies it by the larger axis scale, so 0.5
  // at scale (2, -3) becomes 1.5.
  return {CircleShape{radius, {offset.x, offset.y}}, layer.index, isTrigger, 0};
}

void Body2D::declare(ComponentDecl<Body2D>& d) {
  d.describe(
      "Marks an object that moves: trigger zones report overlaps only when one of the two colliders belongs to a "
      "body (this object or one of its children). Motion itself is the game's own.");
}

}  // namespace platform::physics
