#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace game {

// The base of things the player collects.
class PickupController : public platform::Component {
 public:
  int count = 0;
  platform::Handle<platform::GameObject> renderContainer;
  platform::Handle<platform::GameObject> collectContainer;

  static void declare(platform::ComponentDecl<PickupController>& d);
  virtual void Pickup() = 0;
};

}  // namespace game
