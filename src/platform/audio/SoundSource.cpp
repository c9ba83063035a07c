#include "platform/audio/SoundSource.h"

#include <cstdint>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerCore.h"

namespace platform::audio {

namespace {

// Past this many overlapping one-shots on one source, a new one takes the place of the one
// nearest its end: a burst of coins should not pile up without bound.
constexpr std::size_t kMaxOneShots = 16;

float sampleAt(const std::vector<float>& samples, double position, bool loop) {
  const auto index = static_cast<std::size_t>(position);
  const float fraction = static_cast<float>(position - static_cast<double>(index));
  const float here = samples[index];
  const float next = index + 1 < samples.size() ? samples[index + 1] : (loop ? samples[0] : 0.0f);
  return here + (next - here) * fraction;
}

}  // namespace

SoundSource::SoundSource(std::shared_ptr<MixerCore> core) : core_(std::move(core)) { oneShots_.reserve(kMaxOneShots); }

SoundSource::~SoundSource() {
  std::lock_guard lock(core_->mutex);
  if (sounding_) std::erase(core_->sounding, this);
}

void SoundSource::startSoundingLocked() {
  if (sounding_) return;
  sounding_ = true;
  auto& list = core_->sounding;
  list.insert(std::upper_bound(list.begin(), list.end(), order_,
                               [](std::uint64_t order, const SoundSource* s) { return order < s->order_; }),
              this);
}

std::shared_ptr<const AudioClip> SoundSource::clip() const {
  std::lock_guard lock(core_->mutex);
  return main_.clip;
}

void SoundSource::setClip(std::shared_ptr<const AudioClip> clip) {
  std::lock_guard lock(core_->mutex);
  if (clip == main_.clip) return;
  playing_ = false;
  delayFrames_ = 0;
  if (!positionSetByGame_) main_.position = 0;
  if (clip && core_->heard) clip->renderInBackground();
  // The old clip is let go here, on the game thread, never in the audio callback.
  main_.clip = std::move(clip);
}

float SoundSource::volume() const {
  std::lock_guard lock(core_->mutex);
  return volume_;
}

void SoundSource::setVolume(float volume) {
  if (std::isnan(volume)) return;
  std::lock_guard lock(core_->mutex);
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float SoundSource::pitch() const {
  std::lock_guard lock(core_->mutex);
  return pitch_;
}

void SoundSource::setPitch(float pitch) {
  if (std::isnan(pitch)) return;
  std::lock_guard lock(core_->mutex);
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
}

bool SoundSource::loop() const {
  std::lock_guard lock(core_->mutex);
  return loop_;
}

void SoundSource::setLoop(bool loop) {
  std::lock_guard lock(core_->mutex);
  loop_ = loop;
}

bool SoundSource::enabled() const {
  std::lock_guard lock(core_->mutex);
  return enabled_;
}

void SoundSource::setEnabled(bool enabled) {
  std::lock_guard lock(core_->mutex);
  if (!enabled) stopLocked();
  enabled_ = enabled;
}

void SoundSource::play() { playDelayed(0); }

void SoundSource::playDelayed(double seconds) {
  std::lock_guard lock(core_->mutex);
  if (!enabled_ || !main_.clip) return;
  playing_ = true;
  paused_ = false;
  delayFrames_ = seconds > 0 && std::isfinite(seconds) ? std::llround(seconds * kMixRate) : 0;
  startSoundingLocked();
}

void SoundSource::prepare(const std::shared_ptr<const AudioClip>& clip) const {
  if (!clip) return;
  std::lock_guard lock(core_->mutex);
  if (core_->heard) clip->renderInBackground();
}

void SoundSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || clip->frameCount() == 0 || std::isnan(volumeScale)) return;
  std::lock_guard lock(core_->mutex);
  if (!enabled_) return;
  if (core_->heard) clip->renderInBackground();
  auto slot = std::find_if(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.active; });
  if (slot == oneShots_.end() && oneShots_.size() < kMaxOneShots) slot = oneShots_.insert(oneShots_.end(), Voice{});
  if (slot == oneShots_.end())
    slot = std::max_element(oneShots_.begin(), oneShots_.end(), [](const Voice& a, const Voice& b) {
      return a.position / a.clip->frameCount() < b.position / b.clip->frameCount();
    });
  *slot = Voice{std::move(clip), 0.0, std::max(volumeScale, 0.0f), pitch_, true};
  startSoundingLocked();
}

void SoundSource::pause() {
  std::lock_guard lock(core_->mutex);
  if (playing_ || anyOneShotActive()) paused_ = true;
}

void SoundSource::unPause() {
  std::lock_guard lock(core_->mutex);
  paused_ = false;
}

void SoundSource::stop() {
  std::lock_guard lock(core_->mutex);
  stopLocked();
}

bool SoundSource::isPlaying() const {
  std::lock_guard lock(core_->mutex);
  return playing_ && !paused_;
}

double SoundSource::time() const {
  std::lock_guard lock(core_->mutex);
  return main_.position / kMixRate;
}

void SoundSource::setTime(double seconds) {
  if (std::isnan(seconds)) return;
  std::lock_guard lock(core_->mutex);
  main_.position = std::isfinite(seconds) ? std::max(seconds, 0.0) * kMixRate : 0.0;
  positionSetByGame_ = true;
}

void SoundSource::stopLocked() {
  playing_ = false;
  paused_ = false;
  delayFrames_ = 0;
  main_.position = 0;
  positionSetByGame_ = false;
  for (Voice& voice : oneShots_) voice.active = false;
}

bool SoundSource::anyOneShotActive() const {
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.active; });
}

void SoundSource::render(float* stereo, int frames) {
  if (!enabled_ || paused_) return;
  renderMain(stereo, frames);
  for (Voice& voice : oneShots_)
    if (voice.active && !renderVoice(voice, false, voice.pitch, stereo, 0, frames)) voice.active = false;
}

void SoundSource::renderMain(float* stereo, int frames) {
  if (!playing_) return;
  const int waited = static_cast<int>(std::min<long long>(delayFrames_, frames));
  delayFrames_ -= waited;
  if (waited == frames) return;
  positionSetByGame_ = false;
  if (!renderVoice(main_, loop_, pitch_, stereo, waited, frames)) {
    playing_ = false;
    main_.position = 0;
  }
}

namespace {
// Positions and pitches on a grid of 2^-24 frames (every pitch from 0.5 up is) are added without
// rounding while they stay below 2^29 frames, so a walk of n frames in silence can be done in one
// step with whole numbers and ends exactly where the frame-by-frame walk below would. False when
// they are off the grid (a time the game set, a lower pitch); that walk then runs.
bool moveOnInSilence(double& position, bool& running, double length, float pitch, bool loop, int frames) {
  constexpr double kGrid = 16777216.0;  // 2^24
  constexpr double kLimit = 536870912.0 * kGrid;  // 2^29 frames on the grid
  const double p = position * kGrid, d = static_cast<double>(pitch) * kGrid, l = length * kGrid;
  if (!(p >= 0 && d >= 1 && pitch <= 256 && p + l + d < kLimit) || frames > (1 << 20) || p != std::floor(p) ||
      d != std::floor(d))
    return false;  // beyond those bounds the sum below could overflow
  auto at = static_cast<std::int64_t>(p);
  const auto step = static_cast<std::int64_t>(d), end = static_cast<std::int64_t>(l), n = static_cast<std::int64_t>(frames);
  if (loop) {
    at = (at + n * step) % end;  // every wrap takes off one length; the walk ends below it
  } else if (at >= end) {
    running = false;
  } else {
    const std::int64_t toEnd = (end - at + step - 1) / step;  // frames until the clip has run out
    at += std::min(toEnd, n) * step;
    running = toEnd > n;
  }
  position = static_cast<double>(at) / kGrid;
  return true;
}
}  // namespace

// Plays `voice` into frames [from, to). False once a clip that does not loop has run out.
bool SoundSource::renderVoice(Voice& voice, bool loop, float pitch, float* stereo, int from, int to) const {
  const auto length = static_cast<double>(voice.clip->frameCount());
  // Unheard (no device) or not made yet: the voice moves on in silence, never waiting on the clip.
  if (stereo && !voice.clip->ready()) stereo = nullptr;
  const float gain = volume_ * voice.volumeScale;
  double position = voice.position;
  bool running = length > 0;
  if (!stereo && running && moveOnInSilence(position, running, length, pitch, loop, to - from)) {
    voice.position = position;
    return running;
  }
  const std::vector<float>* samples = stereo ? &voice.clip->samples() : nullptr;
  for (int i = from; i < to && running; ++i) {
    if (position >= length) {
      if (!loop) {
        running = false;
        break;
      }
      position = std::fmod(position, length);
    }
    if (stereo) {
      const float value = sampleAt(*samples, position, loop) * gain;
      stereo[2 * i] += value;
      stereo[2 * i + 1] += value;
    }
    position += pitch;
  }
  // A clip that ran out on the very last frame has ended now, not on the next call.
  if (running && position >= length) {
    if (loop)
      position = std::fmod(position, length);
    else
      running = false;
  }
  voice.position = position;
  return running;
}

}  // namespace platform::audio
