#pragma once
#include <functional>

#include "game/ClassSingleton.h"
#include "platform/Routine.h"
#include "platform/StateAnimator.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

// The full-screen transition between screens. Out(action) covers the screen and runs the action
// 1.2 seconds of game time later, behind the covered screen; In() uncovers it. Its object is kept
// across scene loads, so one instance serves the whole run.
class SceneTransition : public ClassSingleton<SceneTransition> {
 public:
  using Action = std::function<void()>;
  static constexpr double kOutSeconds = 1.2;

  platform::Handle<platform::StateAnimator> transition;  // triggers "in" and "out"

  static void declare(platform::ComponentDecl<SceneTransition>& d);

  static void In();
  static void Out(Action action);
  platform::Routine Wait1ThenCallFunction(Action action);

 protected:
  void start() override;
};

}  // namespace game
