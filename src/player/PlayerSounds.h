#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Assets.h"

namespace game {

class PlayerMovement;
class PlayerCharacterController;

// The runner's own sounds: every take-off, a second, floating sound for a jump whose press is still
// held a moment after it (so a held jump sounds unlike a tap), every landing, and its death, which
// sounds one way for a fall out of the level and another for a hit. The motion calls it where those
// happen; it never changes what the runner does. Each sound plays once on `audio`, scaled by the
// volume setting and the effects volume at that moment.
class PlayerSounds : public platform::Component {
 public:
  platform::Handle<platform::AudioSource> audio;
  platform::ClipRef jump;
  platform::ClipRef heldJump;
  platform::ClipRef land;
  platform::ClipRef fallDeath;
  platform::ClipRef hitDeath;
  float heldAfter = 0.12f;  // seconds of a press held after take-off that make the jump a held one

  static void declare(platform::ComponentDecl<PlayerSounds>& d);

  void Jumped();
  void Landed();
  void Died(bool fellOut);

  // The name of the sound played last ("" before any) and how many have played: what a test hears.
  const std::string& lastSound() const { return lastSound_; }
  int soundsPlayed() const { return played_; }

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void play(const platform::ClipRef& clip);

  std::string lastSound_;
  int played_ = 0;
  bool watchingHold_ = false;  // a jump has started and its press has not been let go yet
  float heldFor_ = 0;
};

}  // namespace game
