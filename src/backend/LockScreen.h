#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ProcessWide.h"
#include "platform/Routine.h"

namespace platform {
template <class C>
class ComponentDecl;
}

namespace game {

// The main menu's version wall: it keeps the menu covered until the version check lets the player in.
// The check asks nothing of the backend yet, so the wall comes down on the menu's first frame.
class LockScreen : public platform::Component {
 public:
  platform::Handle<platform::GameObject> versionCheckWall;

  // Called when the wall comes down; the main menu sets it (its RemoveLockScreen).
  static inline std::function<void()> onRemoved;
  static inline const platform::ProcessWide processWide{onRemoved};

  static void declare(platform::ComponentDecl<LockScreen>& d);

  // The version check, as an asynchronous operation: lets the player in and completes with true; false
  // when something went wrong on the way (logged).
  platform::Task<bool> CheckVersion();
  // Takes the wall down and tells the main menu.
  void Success();

 protected:
  void start() override;
};

}  // namespace game
