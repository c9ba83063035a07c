#pragma once
#include <vector>

namespace platform {
class Log;
namespace audio {
class Mixer;
}
}  // namespace platform

namespace platform::web {

// The page's sound output. The browser lets sound start only from a tap, a click or a key, so the
// page makes its AudioContext at the first one (Module.leapwayAudio.start(), web/leapway-page.js)
// and plays through an AudioWorklet that asks the game for the mixer's samples a little ahead; a
// ScriptProcessor only where the browser has no AudioWorklet. The sound is suspended while the tab
// is hidden or the phone upright, and what was mixed before is dropped when it comes back, so no
// old sound bursts out. While nothing plays (before the first tap, suspended) isOpen() is false and
// the engine moves the mixer on with the game's frames, as without a device. One at a time.
class WebAudioDevice {
 public:
  WebAudioDevice(audio::Mixer& mixer, Log& log);
  ~WebAudioDevice();
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  bool isOpen() const;  // the page's sound is running and pulling samples

  // The mixer's next `frames` stereo frames, for the page's output.
  const float* fill(int frames);

 private:
  audio::Mixer& mixer_;
  std::vector<float> samples_;
};

// Keeps the sound suspended while the turn-your-phone card shows.
void setSoundUpright(bool upright);

}  // namespace platform::web
