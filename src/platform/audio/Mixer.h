#pragma once
#include <memory>

#include "platform/audio/SoundSource.h"

namespace platform::audio {

struct MixerCore;

// Mixes every source into stereo at kMixRate. mix() runs on the audio thread; everything else is
// for the game thread. The same calls always give the same samples.
class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  std::shared_ptr<SoundSource> createSource();

  // Fills `frames` stereo frames (left, right, left, ...). Never allocates.
  void mix(float* interleavedStereo, int frames);
  // Moves every source on by `seconds` exactly as mix() would, without output: used when there is
  // no sound device, so positions, delayed starts and ends of clips follow the game's frames.
  // Fractions of a frame carry over to the next call; a step longer than a minute counts as a minute.
  void advance(double seconds);

  float masterVolume() const;
  void setMasterVolume(float volume);  // clamped to 0..1
  // Whether a sound device plays what is mixed. Clips given to sources are then made ready on a
  // helper thread; unheard, a clip's samples are made only if something asks for them.
  void setHeard(bool heard);

 private:
  void renderLocked(float* interleavedStereo, int frames);

  std::shared_ptr<MixerCore> core_;
};

}  // namespace platform::audio
