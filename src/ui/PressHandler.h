#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/content/Binding.h"
#include "platform/ui/PointerHandler.h"

namespace game {

// Makes a UI element act the moment a pointer goes down on it, not when it is released.
class PressHandler : public platform::Component, public platform::PointerDownReceiver {
 public:
  std::vector<platform::Binding> OnPress;

  static void declare(platform::ComponentDecl<PressHandler>& d);
  void onPointerDown() override;
};

}  // namespace game
