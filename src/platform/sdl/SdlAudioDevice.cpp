#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace platform::sdl {

namespace {

constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;
constexpr int kChunkFrames = 512;  // mixed at a time when SDL's format has to be converted
constexpr int kChunkBytes = kChunkFrames * kChannels * static_cast<int>(sizeof(float));

std::string sdlReason() {
  const char* error = SDL_GetError();
  return error && *error ? error : "no reason given";
}

// On Linux a sound card shows as device nodes under /dev/snd (pcmC0D0p and the like).
bool noSoundCard() {
#ifdef __linux__
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/snd", error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().rfind("pcm", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

// Without a sound card only a sound server (PipeWire, PulseAudio) can play anything: SDL's ALSA
// driver would open nothing, yet it would look for a newly plugged-in card every five seconds on a
// thread of its own for as long as the game runs (thousands of allocations each time). So only the
// servers are asked there, unless SDL_AUDIODRIVER names a driver.
// True when it did.
bool askOnlySoundServersWithoutACard() {
  if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || !noSoundCard()) return false;
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
  return true;
}

}  // namespace

struct SdlAudioDevice::Output {
  explicit Output(audio::Mixer& m) : mixer(m), chunk(kChunkFrames * kChannels) {}
  ~Output() {
    if (device) SDL_CloseAudioDevice(device);  // waits for a running callback to return
    if (converter) SDL_FreeAudioStream(converter);
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Opens the device; on failure returns SDL's reason.
  std::string open(std::string& description) {
    SDL_ClearError();  // so that a reason left over from elsewhere is never reported as ours
    const bool serversOnly = askOnlySoundServersWithoutACard();
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (serversOnly) SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // read only as the subsystem starts
    if (started != 0) return (serversOnly ? "no sound card, and no sound server: " : "") + sdlReason();
    subsystemStarted = true;
    // SDL's dummy driver would swallow the sound at wall-clock pace; headless runs are better served
    // by the mixer following the game's frames.
    if (std::string_view(SDL_GetCurrentAudioDriver()) == "dummy") return "the dummy driver plays nothing";

    SDL_AudioSpec wanted{};
    wanted.freq = audio::kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &Output::feed;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (!device) return sdlReason();
    silence = got.silence;

    if (got.format != AUDIO_F32SYS || got.channels != kChannels || got.freq != audio::kMixRate) {
      converter = SDL_NewAudioStream(AUDIO_F32SYS, kChannels, audio::kMixRate, got.format, got.channels, got.freq);
      if (!converter) {
        const std::string reason = sdlReason();
        SDL_CloseAudioDevice(device);
        device = 0;
        return reason;
      }
    }
    description = fmt::format("Sound device: {} driver, {} Hz, {} channel{}{}", SDL_GetCurrentAudioDriver(), got.freq,
                              got.channels, got.channels == 1 ? "" : "s",
                              converter ? ", converted from the mixer's stereo float" : "");
    SDL_PauseAudioDevice(device, 0);
    return {};
  }

  static void SDLCALL feed(void* userdata, Uint8* stream, int bytes) {
    static_cast<Output*>(userdata)->fill(stream, bytes);
  }

  void fill(Uint8* stream, int bytes) {
    if (!converter) {
      mixer.mix(reinterpret_cast<float*>(stream), bytes / (kChannels * static_cast<int>(sizeof(float))));
      return;
    }
    while (SDL_AudioStreamAvailable(converter) < bytes) {
      mixer.mix(chunk.data(), kChunkFrames);
      if (SDL_AudioStreamPut(converter, chunk.data(), kChunkBytes) != 0) break;
    }
    const int got = std::max(0, SDL_AudioStreamGet(converter, stream, bytes));
    // Should the converter ever come up short, the rest is silence rather than stale memory.
    if (got < bytes) std::memset(stream + got, silence, static_cast<std::size_t>(bytes - got));
  }

  audio::Mixer& mixer;
  std::vector<float> chunk;  // allocated once, here, so the callback never allocates
  SDL_AudioDeviceID device = 0;
  SDL_AudioStream* converter = nullptr;
  Uint8 silence = 0;
  bool subsystemStarted = false;
};

SdlAudioDevice::SdlAudioDevice(audio::Mixer& mixer, Log& log) : output_(std::make_unique<Output>(mixer)) {
  std::string description;
  const std::string failure = output_->open(description);
  if (!failure.empty()) {
    // The audio subsystem stays up: shutting it down after a failed open costs a tenth of a second
    // of start-up, and the process's end releases it anyway.
    output_->subsystemStarted = false;
    output_.reset();
    log.info(fmt::format("No sound device ({}): playing silently", failure));
    return;
  }
  log.info(description);
}

SdlAudioDevice::~SdlAudioDevice() = default;

bool SdlAudioDevice::isOpen() const { return output_ != nullptr; }

}  // namespace platform::sdl
