#pragma once
#include <functional>
#include <optional>

#include "game/ClassSingleton.h"
#include "platform/Routine.h"
#include "platform/StateAnimator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Canvas.h"

namespace game {

// The full-screen transition between screens. Out(action) covers the screen and runs the action
// 1.2 seconds of game time later, behind the covered screen; In() uncovers it. Its object is kept
// across scene loads, so one instance serves the whole run.
class SceneTransition : public ClassSingleton<SceneTransition> {
 public:
  using Action = std::function<void()>;
  static constexpr double kOutSeconds = 1.2;

  platform::Handle<platform::StateAnimator> transition;  // triggers "in" and "out"
  platform::Handle<platform::Canvas> cover;              // the curtain, in front of every screen


  static void declare(platform::ComponentDecl<SceneTransition>& d);

  static void In();
  static void Out(Action action);
  platform::Routine Wait1ThenCallFunction(Action action);
  // Puts the curtain just behind `canvas` (the paused level's menus stay in sight and can be used
  // while a transition waits on the stopped clock), or back in front of everything with null.
  static void KeepBehind(const platform::Canvas* canvas);

 protected:
  void start() override;

 private:
  std::optional<int> coverOrder_;  // the curtain's own sorting order, taken when it first moves
};

}  // namespace game
