#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerCore.h"
#include "platform/audio/SoftLimit.h"

namespace platform::audio {

namespace {
// advance() works in slices so one long step never needs more than a bounded loop per call.
constexpr int kAdvanceSlice = 4096;
// A game that stalled for longer (a debugger, a suspended phone) skips the rest rather than
// spending as long again catching up.
constexpr double kMaxAdvanceSeconds = 60.0;
}  // namespace

Mixer::Mixer() : core_(std::make_shared<MixerCore>()) {
  core_->sounding.reserve(256);  // a steady frame allocates nothing
}

Mixer::~Mixer() {
  // Sources that outlive the mixer keep the core; they are just no longer mixed.
  std::lock_guard lock(core_->mutex);
  for (SoundSource* source : core_->sounding) source->sounding_ = false;
  core_->sounding.clear();
}

std::shared_ptr<SoundSource> Mixer::createSource() {
  std::shared_ptr<SoundSource> source(new SoundSource(core_), std::default_delete<SoundSource>(), Recycling<SoundSource>{});
  std::lock_guard lock(core_->mutex);
  source->order_ = core_->sourcesMade++;
  return source;
}

void Mixer::mix(float* interleavedStereo, int frames) {
  if (frames <= 0) return;
  std::fill(interleavedStereo, interleavedStereo + 2 * static_cast<std::size_t>(frames), 0.0f);
  std::lock_guard lock(core_->mutex);
  renderLocked(interleavedStereo, frames);
  const float master = core_->masterVolume;
  for (int i = 0; i < 2 * frames; ++i) interleavedStereo[i] = softLimit(interleavedStereo[i] * master);
}

void Mixer::advance(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  std::lock_guard lock(core_->mutex);
  core_->pendingFrames += std::min(seconds, kMaxAdvanceSeconds) * kMixRate;
  // A hair of tolerance so that 1/60 s steps, which are not exact in binary, give 735 frames each time.
  const double whole = std::floor(core_->pendingFrames + 1e-7);
  core_->pendingFrames -= whole;
  for (double left = whole; left > 0; left -= kAdvanceSlice)
    renderLocked(nullptr, static_cast<int>(std::min<double>(left, kAdvanceSlice)));
}

float Mixer::masterVolume() const {
  std::lock_guard lock(core_->mutex);
  return core_->masterVolume;
}

void Mixer::setMasterVolume(float volume) {
  if (std::isnan(volume)) return;
  std::lock_guard lock(core_->mutex);
  core_->masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::setHeard(bool heard) {
  std::lock_guard lock(core_->mutex);
  core_->heard = heard;
}

void Mixer::renderLocked(float* interleavedStereo, int frames) {
  // A source with nothing to move on adds nothing to the mix, so leaving it out changes no sum.
  bool fellSilent = false;
  for (SoundSource* source : core_->sounding) {
    source->render(interleavedStereo, frames);
    if (source->silentLocked()) {
      source->sounding_ = false;
      fellSilent = true;
    }
  }
  if (fellSilent) std::erase_if(core_->sounding, [](const SoundSource* s) { return !s->sounding_; });
}

}  // namespace platform::audio
