/*
 * Lets the player collect a coin once and makes it available again on Reset(). PickupTrigger
 * detects the player's collector and calls Pickup() on the pickup it is linked to, which pays into
 * Player and swaps the visible part for the collect effect.
 */
#include "level/CoinPickup.h"

#include "audio/AudioManager.h"
#include "backend/VersionData.h"
#include "game/Player.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void PickupController::declare(platform::ComponentDecl<PickupController>& d) {
  d.field("count", &PickupController::count).doc("The value added on pickup (a coin takes the coin value at its first frame).");
  d.field("renderContainer", &PickupController::renderContainer).required().doc("The visible part, hidden on pickup.");
  d.field("collectContainer", &PickupController::collectContainer).doc("The collect effect, shown on pickup.");
}

void CoinPickup::declare(platform::ComponentDecl<CoinPickup>& d) {
  d.describe("A coin (tag its top object \"Coin\"), collected once by the player's collector zone until a retry.");
  // Brings in count and the two containers of the base class, so that scene data can set them on a
  // coin.
  d.inherit<PickupController>();
  d.field("overridePickupSound", &CoinPickup::overridePickupSound).doc("A sound played instead of the standard coin sound.");
  d.field("collider", &CoinPickup::collider).required().doc("The object holding the pickup zone; switched off on pickup.");
  d.state("collected", &CoinPickup::collected);
}

// Replaces any count given in the scene data.
void CoinPickup::start() { count = VersionData::quibPerCoin; }

void CoinPickup::Pickup() {
  // The collected flag keeps a second trigger contact from paying twice, and a dead player
  // collects nothing, so no coins are added after Player::Die() has rolled the total back.
  if (collected || Player::isDead) return;
  collected = true;
  AudioManager::CollectCoin(overridePickupSound);
  Player::AddCoins(count);
  if (renderContainer) renderContainer->setActive(false);
  if (collider) collider->setActive(false);
  if (collectContainer) collectContainer->setActive(true);
}

// Restores the coin itself but takes nothing back from Player; the rollback of the total happens
// in Player::Die().
void CoinPickup::Reset() {
  collected = false;
  if (renderContainer) renderContainer->setActive(true);
  if (collectContainer) collectContainer->setActive(false);
  if (collider) collider->setActive(true);
}

void PickupTrigger::declare(platform::ComponentDecl<PickupTrigger>& d) {
  d.describe("A pickup zone (with a trigger collider): the player's collector entering it collects `pickupCont`.");
  d.field("pickupCont", &PickupTrigger::pickupCont).required().doc("The pickup it belongs to.");
  d.reactsToTriggersOf("PlayerCollector");
}

void PickupTrigger::onTriggerEnter(platform::GameObject& other) {
  // The tag is tested so that other objects entering the zone don't collect the pickup.
  if (other.tag() == "PlayerCollector" && pickupCont) pickupCont->Pickup();
}

}  // namespace game
