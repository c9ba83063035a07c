/*
 * Keeps a scene component's sound settings in step with a source made by the engine's mixer.
 * Settings live in the component's own fields until awake() creates the source and copies them
 * over; from then on each setter writes both. Playback calls go straight to the source and do
 * nothing while there is none.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"
#include "platform/audio/Mixer.h"
#include "platform/content/ComponentRegistry.h"

namespace platform {

void AudioSource::declare(ComponentDecl<AudioSource>& d) {
  d.describe("A source of sound: a clip from content/sounds with volume, pitch and looping. Switched off, it is silent.");
  d.field("clip", &AudioSource::clip_).doc("The sound it plays.");
  d.field("volume", &AudioSource::volume_).doc("0 to 1.");
  d.field("pitch", &AudioSource::pitch_).doc("Playback rate: 2 is an octave up and twice as fast.");
  d.field("loop", &AudioSource::loop_).doc("Start the clip again when it ends.");
  d.field("playOnAwake", &AudioSource::playOnAwake_).doc("Play as soon as the object is switched on.");
  d.action("Play", &AudioSource::Play);
  d.action("Stop", &AudioSource::Stop);
}

void AudioSource::awake() {
  source_ = engine().mixer().createSource();
  source_->setClip(clip_);
  source_->setVolume(volume_);
  source_->setPitch(pitch_);
  source_->setLoop(loop_);
}

void AudioSource::makeWhatItWillNeed() { source_ = engine().mixer().createSource(); }

// Enabling comes first because a disabled source ignores play().
void AudioSource::onEnable() {
  source_->setEnabled(true);
  if (playOnAwake_) source_->play();
}

// Disabling also stops the source, rewinding the clip and ending its one-shots.
void AudioSource::onDisable() { source_->setEnabled(false); }

void AudioSource::onDestroy() {
  source_->stop();
  source_.reset();
}

// The field takes its copy before `c` is moved from. A different clip ends main playback, but
// running one-shots carry on.
void AudioSource::setClip(ClipRef c) {
  clip_ = c;
  if (source_) source_->setClip(std::move(c));
}

// The field keeps the raw value while the source clamps: after setVolume(1.5), volume() gives 1
// once a source exists.
void AudioSource::setVolume(float v) {
  volume_ = v;
  if (source_) source_->setVolume(v);
}

void AudioSource::setPitch(float p) {
  pitch_ = p;
  if (source_) source_->setPitch(p);
}

void AudioSource::setLoop(bool l) {
  loop_ = l;
  if (source_) source_->setLoop(l);
}

// No field backs the position, so a time set before awake() is lost.
void AudioSource::setTime(double seconds) {
  if (source_) source_->setTime(seconds);
}

void AudioSource::Play() {
  if (source_) source_->play();
}
void AudioSource::PlayDelayed(double seconds) {
  if (source_) source_->playDelayed(seconds);
}
void AudioSource::PlayOneShot(ClipRef c, float volumeScale) {
  if (source_ && c) source_->playOneShot(std::move(c), volumeScale);
}
void AudioSource::prepare(const ClipRef& c) const {
  if (source_) source_->prepare(c);
}
void AudioSource::Pause() {
  if (source_) source_->pause();
}
void AudioSource::UnPause() {
  if (source_) source_->unPause();
}
void AudioSource::Stop() {
  if (source_) source_->stop();
}

}  // namespace platform
