#include "platform/audio/AudioClip.h"

#include <thread>
#include <utility>

namespace platform::audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), frames_(samples.size()), state_(std::make_shared<State>()) {
  state_->samples = std::move(samples);
  state_->started = true;
  std::call_once(state_->once, [] {});
  state_->ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, std::size_t frames, std::function<std::vector<float>()> render)
    : name_(std::move(name)), frames_(frames), state_(std::make_shared<State>()) {
  state_->render = std::move(render);
}

void AudioClip::make(State& state, std::size_t frames) {
  std::call_once(state.once, [&] {
    state.samples = state.render();
    state.samples.resize(frames);  // the length promised is the length played
    state.render = nullptr;
    state.ready.store(true, std::memory_order_release);
  });
}

const std::vector<float>& AudioClip::samples() const {
  if (!ready()) make(*state_, frames_);
  return state_->samples;
}

void AudioClip::renderInBackground() const {
  if (ready() || state_->started.exchange(true)) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page without threads makes the samples now, while the scene loads, rather than in the middle of
  // its audio callback, which runs on the game's own thread there.
  make(*state_, frames_);
#else
  // The helper holds the clip's state, so it may finish after the clip itself is gone.
  std::thread([state = state_, frames = frames_] { make(*state, frames); }).detach();
#endif
}

}  // namespace platform::audio
