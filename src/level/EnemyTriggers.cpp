/*
 * Turns the player's contact with an enemy's zones into the death of one or the other. The two
 * zones meet in the enemy: a stomp calls its Die, which clears `canHurt` on the hurt zone, so a
 * hurt contact reported after it is ignored. The order in which contacts arrive thus decides the
 * outcome.
 */
#include "level/EnemyTriggers.h"

#include "game/Player.h"
#include "level/EnemyController.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "player/PlayerMovement.h"

namespace game {

void HurtPlayerTrigger::declare(platform::ComponentDecl<HurtPlayerTrigger>& d) {
  d.describe("An enemy's hurt zone (on an object with a trigger collider): the player entering it dies.");
  d.field("canHurt", &HurtPlayerTrigger::canHurt).doc("While false, contacts are ignored.");
  d.reactsToTriggersOf("Player");
}

void HurtPlayerTrigger::onTriggerEnter(platform::GameObject& other) {
  // `canHurt` stays false from the enemy's death until its Reset, so touching a stomped enemy does
  // not kill the player.
  if (canHurt && other.tag() == "Player") Player::Die(gameObject().position());
}

void HurtEnemyTrigger::declare(platform::ComponentDecl<HurtEnemyTrigger>& d) {
  d.describe(
      "An enemy's stomp zone (on an object with a trigger collider): the player entering it kills the enemy and "
      "makes a kill hop. A stomp reported before a hurt-zone contact in the same step spares the player: list the "
      "stomp zone's collider first.");
  d.field("enemyCont", &HurtEnemyTrigger::enemyCont).required().doc("The enemy it belongs to.");
  d.reactsToTriggersOf("Player");
}

void HurtEnemyTrigger::onTriggerEnter(platform::GameObject& other) {
  if (other.tag() != "Player") return;
  if (enemyCont) enemyCont->Die();
  PlayerMovement::killedEnemy = true;  // even when the enemy could not die (the player is dead)
}

}  // namespace game
