#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::audio {

// Every clip and the mixer run at this rate; the sound device converts when the hardware differs.
inline constexpr int kMixRate = 44100;

// A mono sound for the mixer. Its length is known at once; its samples may be made later, the first
// time they are needed (a headless run never needs them) or on a helper thread while the game starts
// (renderInBackground). They are the same samples either way, and they never change once made.
// Clips are shared read-only between the game thread and the audio thread.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples);
  AudioClip(std::string name, std::size_t frames, std::function<std::vector<float>()> render);

  const std::string& name() const { return name_; }
  // Makes the samples first if they are not made yet (and waits for a helper already making them).
  const std::vector<float>& samples() const;
  // True once the samples are made: the audio thread plays a clip only then, and never waits.
  bool ready() const { return state_->ready.load(std::memory_order_acquire); }
  // Starts making the samples on a helper thread, unless they are made or being made.
  void renderInBackground() const;
  std::size_t frameCount() const { return frames_; }
  double length() const { return static_cast<double>(frames_) / kMixRate; }

 private:
  struct State {
    std::once_flag once;
    std::function<std::vector<float>()> render;
    std::vector<float> samples;
    std::atomic<bool> ready{false};
    std::atomic<bool> started{false};
  };
  static void make(State& state, std::size_t frames);

  std::string name_;
  std::size_t frames_;
  std::shared_ptr<State> state_;
};

}  // namespace platform::audio
