#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "AudioTestClips.h"
#include "platform/Log.h"
#include "platform/audio/Mixer.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

// Chooses SDL's audio driver for one test and puts everything back afterwards. SDL takes the driver
// when its audio starts, and a device that found no sound leaves SDL's audio up on purpose: an earlier
// test's is shut down first, so that the driver asked for is the one used.
class AudioDriverScope {
 public:
  explicit AudioDriverScope(const char* driver) {
    while (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  }
  ~AudioDriverScope() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

// Sets an environment variable for one test, restoring the old value afterwards.
class EnvScope {
 public:
  EnvScope(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // Leaves it unset.
  explicit EnvScope(const char* name) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    unsetenv(name);
  }
  ~EnvScope() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A missing driver is what a machine without a sound card looks like; SDL's dummy driver is what
// headless runs choose. Either way the game plays silently and drives the mixer by its frames.
TEST(SdlAudioDevice, WithoutADeviceLogsOneLineAndStaysClosed) {
  for (const char* name : {"leapway-no-such-driver", "dummy"}) {
    AudioDriverScope driver(name);
    Log log;
    audio::Mixer mixer;
    SdlAudioDevice device(mixer, log);
    EXPECT_FALSE(device.isOpen()) << name;
    ASSERT_EQ(log.lines().size(), 1u) << name;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_THAT(log.lines()[0].text, ::testing::MatchesRegex("No sound device \\(.+\\): playing silently")) << name;
  }
}

// The disk driver writes what the device is fed to a file; it is how the mixer's output is analysed.
TEST(SdlAudioDevice, DiskDriverReceivesExactlyWhatTheMixerMakes) {
  const fs::path file = fs::temp_directory_path() / ("leapway-disk-" + std::to_string(std::random_device{}()) + ".raw");
  const std::size_t framesWanted = 4096;
  // Until the device is unpaused SDL's audio thread writes silence to the file, as much as its timing
  // gives (more on a busy machine): room for that before the mixer's own frames.
  const std::size_t framesRead = framesWanted + 48000;
  {
    AudioDriverScope driver("disk");
    EnvScope output("SDL_DISKAUDIOFILE", file.string());
    Log log;
    audio::Mixer mixer;
    auto source = mixer.createSource();
    source->setClip(audio::testing::rampClip(1.0));
    source->play();
    SdlAudioDevice device(mixer, log);
    ASSERT_TRUE(device.isOpen()) << (log.lines().empty() ? "" : log.lines()[0].text);
    // The driver writes in real time; wait for enough, but never for long.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code error;
    while (fs::file_size(file, error) < framesRead * 2 * sizeof(float) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> written(framesRead * 2);
  in.read(reinterpret_cast<char*>(written.data()), static_cast<std::streamsize>(written.size() * sizeof(float)));
  const std::size_t framesGot = static_cast<std::size_t>(in.gcount()) / (2 * sizeof(float));
  in.close();
  fs::remove(file);
  // The ramp starts at 0: its first frame that is not silent is its frame 1.
  std::size_t first = 0;
  while (first < framesGot && written[2 * first] == 0) ++first;
  ASSERT_GT(first, 0u);
  const std::size_t start = first - 1;
  ASSERT_GE(framesGot, start + framesWanted) << "the driver wrote too little";
  for (std::size_t frame = 0; frame < framesWanted; frame += 512) {
    const float expected = static_cast<float>(frame) / audio::kMixRate;
    EXPECT_FLOAT_EQ(written[2 * (start + frame)], expected) << "frame " << frame;
    EXPECT_FLOAT_EQ(written[2 * (start + frame) + 1], expected) << "frame " << frame;
  }
}

// Without a sound card SDL's ALSA driver opens nothing, yet would look for a new card every five seconds
// on a thread of its own: only the sound servers are asked, and no such thread runs.
TEST(SdlAudioDevice, WithoutASoundCardOnlyTheSoundServersAreAsked) {
  std::error_code error;
  if (fs::exists("/dev/snd", error)) GTEST_SKIP() << "this machine has a sound card";
  EnvScope noDriverNamed("SDL_AUDIODRIVER");
  while (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // an earlier test's driver
  Log log;
  audio::Mixer mixer;
  SdlAudioDevice device(mixer, log);
  if (device.isOpen()) GTEST_SKIP() << "a sound server plays here: " << log.lines()[0].text;
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0].text, ::testing::MatchesRegex("No sound device \\(no sound card, and no sound server: .+\\): playing silently"));
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    EXPECT_NE(name, "SDLHotplugALSA");
  }
}

}  // namespace
}  // namespace platform::sdl
