/*
 * Places the shadow object under the character on the frame tick and sizes it by the character's
 * height above the ground. `start` picks a fixed ground height, which a ray may replace later.
 * `update` keeps a snapshot of what it read and what it left in `lastLook_`; when nothing in it
 * has changed, the tick is skipped and the component is put to rest.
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
  shouldShowShadow = true;
  // When `useRaycast` is on, this height holds only until a ray hits.
  groundYPos = overrideGroundPos > -100 ? overrideGroundPos : gameObject().position().y;
}

void PlayerShadowController::update() {
  const platform::GameObject* character = player.get();
  const std::uint64_t changes = groundChanges();
  if (leftAsItWas(character, changes)) {
    // The same again every frame until the character, the shadow or the ground moves.
    engine().physics().rest(*this, platform::physics::RestTicks::frameTicks, whatIsGround, {&gameObject(), player.get()});
    return;
  }
  // The move clock is read before the shadow is placed, so a change of place made below counts as
  // a move since this look.
  lastLook_ = {character, platform::GameObject::moveClock(), changes, useRaycast, whatIsGround.bits, maxScale};
  if (useRaycast) GetRaycastYPos();
  if (shouldShowShadow && player) {
    const platform::Vec3 p = player->position();
    gameObject().setPosition({p.x, groundYPos, 0});
    // The factor is 1 on the ground and falls by a quarter per unit of height. With ground at 0
    // and the character at 2 it is 0.5, which makes a `maxScale` of 0.15 into 0.075.
    scaleMult = (groundYPos - p.y + 4) * 0.25f;
    currentScale = maxScale * scaleMult;
  } else {
    // Zero size hides the shadow; its position and `scaleMult` keep their last values.
    currentScale = 0;
  }
  gameObject().setLocalScale({currentScale, currentScale, currentScale});
  // The results are stored too, so that a value changed between ticks shows up as a difference and
  // forces a full tick.
  lastLook_.scaleMult = scaleMult;
  lastLook_.currentScale = currentScale;
  lastLook_.groundYPos = groundYPos;
  lastLook_.shouldShowShadow = shouldShowShadow;
}

// Asked only when the ray is cast, which brings collision up to date first as the ray would.
std::uint64_t PlayerShadowController::groundChanges() {
  // Without a ray the ground layers have no effect on the result, and the constant 0 keeps their
  // changes from forcing a new tick.
  return useRaycast && player ? engine().physics().changesOnLayers(whatIsGround) : 0;
}

// A tick reads the character's place, the ground under it, the shadow's own state and place; the
// shadow's place and size are then set from those alone.
bool PlayerShadowController::leftAsItWas(const platform::GameObject* character, std::uint64_t changes) const {
  const Look& last = lastLook_;
  // Tick 0 stands for no look taken yet, so the snapshot's default values cannot pass for a match.
  return last.tick != 0 && last.character == character && last.groundChanges == changes &&
         last.useRaycast == useRaycast && last.mask == whatIsGround.bits && platform::sameBits(last.maxScale, maxScale) &&
         last.shouldShowShadow == shouldShowShadow && platform::sameBits(last.scaleMult, scaleMult) &&
         platform::sameBits(last.currentScale, currentScale) && platform::sameBits(last.groundYPos, groundYPos) &&
         gameObject().unmovedSince(last.tick) && (!character || character->unmovedSince(last.tick));
}

void PlayerShadowController::GetRaycastYPos() {
  if (!player) return;
  const platform::Vec3 p = player->position();
  // Starting 0.1 above the character lets the ray meet ground level with its position. The length
  // of 4 then reaches 3.9 below it.
  if (auto hit = engine().physics().raycast({p.x, p.y + 0.1f}, {0, -1}, 4, whatIsGround, lastRay_)) {
    groundYPos = hit->point.y;
    shouldShowShadow = true;
  } else {
    // A miss leaves `groundYPos` at the last height hit and hides the shadow through the flag.
    shouldShowShadow = false;
  }
}

}  // namespace game
