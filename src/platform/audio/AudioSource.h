#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/Assets.h"

namespace platform {

// A place in a scene that sounds come from: a clip with volume, pitch and looping, played, paused,
// stopped or started after a delay, plus overlapping one-shots. Switching the component off stops it.
class AudioSource : public Component {
 public:
  static void declare(ComponentDecl<AudioSource>& d);

  ClipRef clip() const { return source_ ? source_->clip() : clip_; }
  void setClip(ClipRef clip);
  float volume() const { return source_ ? source_->volume() : volume_; }
  void setVolume(float volume);
  float pitch() const { return source_ ? source_->pitch() : pitch_; }
  void setPitch(float pitch);
  bool loop() const { return source_ ? source_->loop() : loop_; }
  void setLoop(bool loop);

  void Play();
  void PlayDelayed(double seconds);
  void PlayOneShot(ClipRef clip, float volumeScale = 1);
  // Makes a clip for later one-shots ready while a sound device plays (see SoundSource::prepare).
  void prepare(const ClipRef& clip) const;
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const { return source_ && source_->isPlaying(); }
  double time() const { return source_ ? source_->time() : 0; }
  void setTime(double seconds);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void makeWhatItWillNeed() override;

 private:
  ClipRef clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  std::shared_ptr<audio::SoundSource> source_;
};

}  // namespace platform
