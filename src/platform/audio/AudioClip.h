#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform::audio {

// Every clip and the mixer run at this rate; the sound device converts when the hardware differs.
inline constexpr int kMixRate = 44100;

// A finished mono sound, ready for the mixer. Clips are shared read-only between the game thread
// and the audio thread, so they never change after construction.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t frameCount() const { return samples_.size(); }
  double length() const { return static_cast<double>(samples_.size()) / kMixRate; }

 private:
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace platform::audio
