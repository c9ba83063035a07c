#pragma once
#include <memory>

namespace platform {
class Log;
namespace audio {
class Mixer;
}
}  // namespace platform

namespace platform::sdl {

// The default sound output, fed by the mixer from SDL's audio thread. Asks for stereo float at the
// mixer's rate and converts when the hardware wants something else. Without a device (no sound
// card, headless runs) it logs one line and stays closed: the caller then moves the mixer on with
// Mixer::advance each frame so the game behaves the same, only silent. SDL's dummy driver counts as
// no device. The mixer must outlive the device.
class SdlAudioDevice {
 public:
  SdlAudioDevice(audio::Mixer& mixer, Log& log);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool isOpen() const;

 private:
  struct Output;
  std::unique_ptr<Output> output_;
};

}  // namespace platform::sdl
