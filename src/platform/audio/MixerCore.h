#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

// Internal to the mixer and its sources: not for use elsewhere.

namespace platform::audio {

class SoundSource;

// What the mixer and its sources share. Sources keep it alive, so a source that outlives the
// mixer stays safe to use (it is simply no longer heard).
struct MixerCore {
  std::mutex mutex;
  // The sources with a voice to move on, in the order they were made (the order of a mix's sums):
  // a mix visits only these, however many sources the level holds.
  std::vector<SoundSource*> sounding;
  std::uint64_t sourcesMade = 0;
  float masterVolume = 1.0f;
  double pendingFrames = 0.0;  // fractions of a frame left over by advance()
  bool heard = false;          // a sound device plays the mix: clips are made ready in the background
};

}  // namespace platform::audio
