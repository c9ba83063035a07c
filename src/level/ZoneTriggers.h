#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/StateAnimator.h"
#include "platform/content/LoadContext.h"

namespace game {

// A zone that fires a named trigger of an animator when the player's collector passes.
class AnimationTrigger : public platform::Component {
 public:
  platform::Handle<platform::StateAnimator> animator;
  std::string triggerName;
  static void declare(platform::ComponentDecl<AnimationTrigger>& d);

 protected:
  void onTriggerEnter(platform::GameObject& other) override;
};

// A zone that puts a splash at a fixed height wherever anything enters it.
class SplashTrigger : public platform::Component {
 public:
  platform::TemplateRef splashFab;
  static void declare(platform::ComponentDecl<SplashTrigger>& d);

 protected:
  void onTriggerEnter(platform::GameObject& other) override;
};

}  // namespace game
