#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace game {

class EnemyController;

// An enemy's hurt zone: the player ("Player") entering it dies.
class HurtPlayerTrigger : public platform::Component {
 public:
  bool canHurt = true;
  static void declare(platform::ComponentDecl<HurtPlayerTrigger>& d);

 protected:
  void onTriggerEnter(platform::GameObject& other) override;
};

// An enemy's stomp zone: the player entering it kills the enemy and bounces into a kill hop.
class HurtEnemyTrigger : public platform::Component {
 public:
  platform::Handle<EnemyController> enemyCont;
  static void declare(platform::ComponentDecl<HurtEnemyTrigger>& d);

 protected:
  void onTriggerEnter(platform::GameObject& other) override;
};

}  // namespace game
