#pragma once
#include "level/PickupController.h"
#include "platform/content/Assets.h"

namespace game {

// A coin: collected once by the player's collector zone, it plays the coin sound, adds its value and
// shows its collect effect; a retry brings it back. Its top object (tag "Coin") stays active; only its
// parts are switched.
class CoinPickup : public PickupController {
 public:
  platform::ClipRef overridePickupSound;
  platform::Handle<platform::GameObject> collider;
  bool collected = false;

  static void declare(platform::ComponentDecl<CoinPickup>& d);
  void Pickup() override;
  void Reset();

 protected:
  void start() override;
};

// A pickup zone: the player's collector ("PlayerCollector") entering it collects its pickup.
class PickupTrigger : public platform::Component {
 public:
  platform::Handle<PickupController> pickupCont;
  static void declare(platform::ComponentDecl<PickupTrigger>& d);

 protected:
  void onTriggerEnter(platform::GameObject& other) override;
};

}  // namespace game
