/*
 * Places a shadow under the player and shrinks it as the player rises. On a frame where something
 * watched has changed, update finds the ground height, by ray if `useRaycast` is set, then writes
 * position and scale. Otherwise it rests and leaves the shadow as it was.
 */
#include "player/PlayerShadowController.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Physics2D.h"

namespace game {

void PlayerShadowController::declare(platform::ComponentDecl<PlayerShadowController>& d) {
  d.describe("The character's shadow on the ground under it: full size on the ground, gone 4 units up.");
  d.field("player", &PlayerShadowController::player).required().doc("The character whose shadow this is.");
  d.field("maxScale", &PlayerShadowController::maxScale).doc("Shadow size with the character on the ground.");
  d.field("useRaycast", &PlayerShadowController::useRaycast).doc("Find the ground under the character with a ray every frame.");
  d.field("whatIsGround", &PlayerShadowController::whatIsGround).doc("Layers the ray can hit.");
  d.field("overrideGroundPos", &PlayerShadowController::overrideGroundPos)
      .doc("A fixed ground height; -100 or below means none (the shadow's own start height is used).");
  d.state("currentScale", &PlayerShadowController::currentScale);
  d.state("groundYPos", &PlayerShadowController::groundYPos);
  d.state("shouldShowShadow", &PlayerShadowController::shouldShowShadow);
}

void PlayerShadowController::start() {
  // Without the ray nothing here changes this flag again, so the shadow then depends on the fixed
  // ground height.
  shouldShowShadow = true;
  groundYPos = overrideGroundPos > -100 ? overrideGroundPos : gameObject().position().y;
}

void PlayerShadowController::update() {
  // The ground layers matter to the result only when a ray will be cast. In the other cases the
  // default mask is passed and the two objects are what is watched.
  const platform::physics::LayerMask ground = useRaycast && player ? whatIsGround : platform::physics::LayerMask{};
  if (look_.holds(engine().physics(), ground, {&gameObject(), player.get()})) {
    // The same again every frame until the character, the shadow or the ground moves.
    look_.rest(*this, platform::physics::RestTicks::frameTicks);
    return;
  }
  if (useRaycast) GetRaycastYPos();
  if (shouldShowShadow && player) {
    const platform::Vec3 p = player->position();
    gameObject().setPosition({p.x, groundYPos, 0});
    // Falls in a straight line with height: 1 on the ground, 0.5 at 2 units up and 0 at 4.
    scaleMult = (groundYPos - p.y + 4) * 0.25f;
    currentScale = maxScale * scaleMult;
  } else {
    currentScale = 0;
  }
  gameObject().setLocalScale({currentScale, currentScale, currentScale});
  look_.done();
}

void PlayerShadowController::GetRaycastYPos() {
  if (!player) return;
  const platform::Vec3 p = player->position();
  // The ray starts 0.1 above the player's position, so that ground level with it is still below
  // the start. With length 4 it reaches 3.9 units under the player.
  if (auto hit = engine().physics().raycast({p.x, p.y + 0.1f}, {0, -1}, 4, whatIsGround, lastRay_)) {
    groundYPos = hit->point.y;
    shouldShowShadow = true;
  } else {
    // `groundYPos` keeps its last value on a miss, and update hides the shadow by scaling it to
    // zero.
    shouldShowShadow = false;
  }
}

}  // namespace game
