#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoftLimit.h"

namespace platform::audio {

namespace {

constexpr double kRate = kMixRate;
// A cut with sound still ringing would click; the last few milliseconds fade out instead.
constexpr double kEndFadeSeconds = 0.005;

// Band-limited step correction: rounds off the jumps of square and saw waves so high notes
// do not alias into harsh whistles.
double polyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The level of one tone held for `heldFor` seconds, at `t` seconds after it began.
class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& env, double heldFor)
      : env_(env), heldFor_(heldFor), levelAtRelease_(heldLevel(heldFor)) {}

  double at(double t) const {
    if (t < heldFor_) return heldLevel(t);
    if (env_.release <= 0) return 0.0;
    return std::max(0.0, levelAtRelease_ * (1.0 - (t - heldFor_) / env_.release));
  }

 private:
  double heldLevel(double t) const {
    if (t < env_.attack) return t / env_.attack;
    if (t < env_.attack + env_.decay) return 1.0 - (1.0 - env_.sustain) * (t - env_.attack) / env_.decay;
    return env_.sustain;
  }

  const Envelope& env_;
  double heldFor_;
  double levelAtRelease_;
};

class ToneRenderer {
 public:
  // Sound past the end of `track` folds back to its start when `loopable`, or is dropped.
  ToneRenderer(const RecipeVoice& voice, std::vector<float>& track, bool loopable)
      : voice_(voice), track_(track), loopable_(loopable), noise_(voice.seed) {}

  // One tone: `frequency` sliding to `slideTo` over `heldFor` seconds, then the release.
  void render(double startSeconds, double frequency, double slideTo, double heldFor, double gain) {
    if (track_.empty()) return;
    const auto first = static_cast<std::size_t>(std::llround(startSeconds * kRate));
    const auto frames = static_cast<std::size_t>(std::ceil((heldFor + voice_.envelope.release) * kRate));
    const auto slideFrames = static_cast<std::size_t>(heldFor * kRate);
    // The pitch glides by the same ratio every frame, which is what the ear hears as an even slide.
    const double slidePerFrame =
        slideTo > 0 && frequency > 0 && slideFrames > 0 ? std::pow(slideTo / frequency, 1.0 / slideFrames) : 1.0;
    const EnvelopeShape envelope(voice_.envelope, heldFor);
    const std::size_t size = track_.size();
    float* out = track_.data();
    double step = frequency / kRate;
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
      std::size_t at = first + i;
      if (at >= size) {
        if (!loopable_) break;
        at %= size;
      }
      out[at] += static_cast<float>(waveValue(phase, step) * envelope.at(i / kRate) * gain);
      phase += step;
      if (phase >= 1.0) phase -= std::floor(phase);
      if (i < slideFrames) step *= slidePerFrame;
    }
  }

 private:
  double waveValue(double phase, double step) {
    switch (voice_.wave) {
      case Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * phase);
      case Wave::Triangle:
        return 1.0 - 4.0 * std::fabs(phase - 0.5);
      case Wave::Saw:
        return 2.0 * phase - 1.0 - polyBlep(phase, step);
      case Wave::Square: {
        const double naive = phase < voice_.duty ? 1.0 : -1.0;
        double falling = phase + 1.0 - voice_.duty;
        if (falling >= 1.0) falling -= 1.0;
        return naive + polyBlep(phase, step) - polyBlep(falling, step);
      }
      case Wave::Noise:
        return noiseValue(phase, step);
    }
    return 0.0;
  }

  // Noise picks a new random level every cycle of its frequency (every sample without one),
  // so a sliding frequency makes a rising or falling rush.
  double noiseValue(double phase, double step) {
    if (step <= 0 || phase + step >= 1.0 || !started_) {
      constexpr double range = std::minstd_rand::max() - std::minstd_rand::min();
      held_ = 2.0 * (static_cast<double>(noise_() - std::minstd_rand::min()) / range) - 1.0;
      started_ = true;
    }
    return held_;
  }

  const RecipeVoice& voice_;
  std::vector<float>& track_;
  bool loopable_;
  std::minstd_rand noise_;
  double held_ = 0.0;
  bool started_ = false;
};

// One-pole low-pass. For a loop the filter first runs once over the whole clip, so it starts in the
// state the end of the loop leaves it in and the seam does not click.
void lowpass(std::vector<float>& samples, double cutoff, bool loopable) {
  const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kRate);
  double state = 0.0;
  if (loopable)
    for (float s : samples) state += alpha * (s - state);
  for (float& s : samples) {
    state += alpha * (s - state);
    s = static_cast<float>(state);
  }
}

// Adds the voice into `mixed`.
void renderVoice(const RecipeVoice& voice, const SoundRecipe& recipe, std::vector<float>& mixed) {
  std::vector<float> track(mixed.size(), 0.0f);
  ToneRenderer tone(voice, track, recipe.loopable);
  const double gain = voice.volume * recipe.volume;
  if (!voice.playsNotes()) {
    tone.render(voice.start, voice.frequency, voice.slideTo, voice.duration, gain);
  } else {
    const double secondsPerBeat = 60.0 / recipe.tempo;
    double beat = 0;
    for (const Note& note : voice.notes) {
      if (note.frequency > 0)
        tone.render(voice.start + beat * secondsPerBeat, note.frequency, 0, note.beats * voice.gate * secondsPerBeat,
                    gain);
      beat += note.beats;
    }
  }
  if (voice.lowpass > 0) lowpass(track, voice.lowpass, recipe.loopable);
  std::transform(mixed.begin(), mixed.end(), track.begin(), mixed.begin(), std::plus<>());
}

void fadeOutEnd(std::vector<float>& samples) {
  const std::size_t fade = std::min(samples.size(), static_cast<std::size_t>(kEndFadeSeconds * kRate));
  for (std::size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace

std::vector<float> renderRecipe(const SoundRecipe& recipe) {
  std::vector<float> mixed(static_cast<std::size_t>(std::ceil(clipLength(recipe) * kRate)), 0.0f);
  for (const RecipeVoice& voice : recipe.voices) renderVoice(voice, recipe, mixed);
  for (float& s : mixed) s = softLimit(s);
  if (recipe.length > 0 && !recipe.loopable) fadeOutEnd(mixed);
  return mixed;
}

}  // namespace platform::audio
