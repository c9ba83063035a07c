#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/StateAnimator.h"
#include "platform/audio/AudioSource.h"

namespace game {

// Receives the events of the closing level's ending animation (the rocket): its sound, the camera
// following the rocket, the player's input switched off, and the you-won screen. It also shows the
// runner in the rocket's window once it has boarded (the level stops it and takes it off the ground).
class EndAnimation : public platform::Component {
 public:
  platform::Handle<platform::StateAnimator> animator;
  platform::Handle<platform::AudioSource> rocketAudio;
  platform::Handle<platform::GameObject> rocketToFollow;
  platform::Handle<platform::GameObject> passenger;

  static void declare(platform::ComponentDecl<EndAnimation>& d);

  void PlayRocketSound();
  void TrackRocket();
  void DisableInputs();
  void ShowYouWon();

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
