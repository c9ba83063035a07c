#include "app/WindowedRun.h"

#include <SDL.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/RunTrace.h"
#include "platform/Engine.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/FocusPause.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WorldRenderer.h"

namespace app {

namespace {

// Controllers are a nicety: without the subsystem the game is played with keys, mouse and touch.
class ControllerSupport {
 public:
  explicit ControllerSupport(platform::Log& log) : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    if (!started_) log.info(std::string("No game controllers (") + SDL_GetError() + ")");
  }
  ~ControllerSupport() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  ControllerSupport(const ControllerSupport&) = delete;
  ControllerSupport& operator=(const ControllerSupport&) = delete;

 private:
  bool started_;
};

// Whole game frames for the real time that passed, so the game keeps real speed on any display.
class WholeFrames {
 public:
  int due(double realSeconds) {
    owed_ += realSeconds;
    // Within a millisecond of a whole frame counts as one: a 60 Hz display then shows one game frame
    // each, not none and two by turns.
    const int frames = static_cast<int>(std::floor((owed_ + kSlack) / WindowedRun::kFrameDelta));
    owed_ -= frames * WindowedRun::kFrameDelta;
    return frames;
  }

 private:
  static constexpr double kSlack = 0.001;
  double owed_ = 0;
};

// With vsync the display paces the game at its own rate, which the drawing between physics steps
// turns into smooth motion. Without it, or when the display's rate is not known (a virtual screen,
// whose driver may say it waits for a display that does not exist), the loop sleeps out the rest of
// each frame at the game's rate.
void pace(const platform::sdl::SdlWindow& window, platform::sdl::FramePacer& pacer, int targetFrameRate) {
  const int hz = window.refreshRate();
  if (!window.hasVsync() || hz <= 0) {
    pacer.waitOut(platform::sdl::FramePacer::periodFor(targetFrameRate));
    return;
  }
  const double displayPeriod = 1.0 / hz;
  // A minimised or hidden window presents at once: the display no longer paces anything.
  if (pacer.sinceFrameStart() < displayPeriod * 0.5) pacer.waitOut(displayPeriod);
}

// The length of every frame in milliseconds, one a line, for --frame-times. Written as the game goes,
// so a run stopped from outside keeps what it measured.
class FrameTimes {
 public:
  explicit FrameTimes(const std::string& file) {
    if (file.empty()) return;
    out_.open(file);
    if (!out_) throw std::runtime_error("--frame-times " + file + ": the file cannot be written");
  }
  void add(double seconds) {
    if (!out_.is_open() || counted_++ == 0) return;  // the first frame has no length of its own
    out_ << fmt::format("{:.3f}\n", seconds * 1000.0);
  }

 private:
  std::ofstream out_;
  long counted_ = 0;
};

}  // namespace

WindowedRun::WindowedRun(platform::Engine& engine, const Options& options)
    : onFocusChanged(platform::sdl::FocusPause(engine.clock())), engine_(engine), options_(options) {
  sink_ = engine_.log().addSink([](const platform::LogLine& line) {
    if (line.level == platform::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
  });
}

WindowedRun::~WindowedRun() { engine_.log().removeSink(sink_); }

int WindowedRun::run(const std::string& scene) {
  namespace sdl = platform::sdl;
  sdl::WindowSettings settings;
  settings.width = options_.windowWidth;
  settings.height = options_.windowHeight;
  sdl::SdlWindow window(settings, engine_.log());
  ControllerSupport controllers(engine_.log());
  sdl::SdlInput input;
  sdl::SdlAudioDevice sound(engine_.mixer(), engine_.log());
  engine_.setSoundDeviceOpen(sound.isOpen());
  sdl::WorldRenderer world(engine_, window.renderer());
  sdl::SdlPainter painter(window.renderer(), engine_.log());
  const bool wholeFrames = replay_ || !options_.recordFile.empty();
  // Pointer positions of a recording are pixels of a view of one size.
  if (wholeFrames) SDL_SetWindowResizable(window.window(), SDL_FALSE);
  std::unique_ptr<RunTrace> trace;
  if (!options_.traceFile.empty()) trace = std::make_unique<RunTrace>(engine_, options_.traceFile, options_.watch);
  engine_.loadSceneNow(scene);
  sdl::FramePacer pacer;
  WholeFrames frameClock;
  FrameTimes frameTimes(options_.frameTimesFile);

  for (;;) {
    const double realDelta = pacer.nextDelta();
    frameTimes.add(pacer.lastLength());
    int frames = wholeFrames ? frameClock.due(realDelta) : 1;
    if (replayOver()) {
      if (!takeEventsOfReplay()) return 0;
      frames = 0;
    }
    for (int i = 0; i < frames; ++i) {
      engine_.input().beginFrame();
      input.setWindowSize(window.windowSize());
      if (!takeEvents(window, input)) return 0;
      const platform::Vec2 size = window.outputSize();
      if (beforeFrame) beforeFrame(replay_ && replay_->header().window ? *replay_->header().window : size);
      engine_.runFrame(wholeFrames ? kFrameDelta : realDelta);
      if (engine_.failed()) return 2;
      if (trace) trace->frameEnded();
      if (engine_.quitRequested()) return 0;
      if (replayOver()) break;
    }

    const platform::Vec2 size = window.outputSize();
    world.draw(static_cast<int>(size.x), static_cast<int>(size.y));
    if (drawOverlay) drawOverlay(painter, size);
    painter.endFrame();
    SDL_RenderPresent(window.renderer());
    pace(window, pacer, engine_.clock().targetFrameRate());
  }
}

bool WindowedRun::replayOver() const {
  if (!replay_) return false;
  int last = replay_->header().frames.value_or(0);
  if (!replay_->header().frames && !replay_->events().empty()) last = replay_->events().back().frame;
  return engine_.clock().frameCount() >= last;
}

bool WindowedRun::takeEvents(platform::sdl::SdlWindow& window, platform::sdl::SdlInput& input) {
  if (replay_) {
    if (!takeEventsOfReplay()) return false;
    replay_->apply(engine_.clock().frameCount() + 1, engine_.input());
    return true;
  }
  const bool recording = !options_.recordFile.empty();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        if (recording) {
          focusLostWhileRecording(input);
          continue;
        }
        input.releaseAll(engine_.input());
        if (onFocusChanged) onFocusChanged(false);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !recording) {
        if (onFocusChanged) onFocusChanged(true);
      }
      continue;
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11 && !recording)
      window.toggleFullscreen();
    input.handle(event, engine_.input());
  }
  return true;
}

// A recording holds only input, so there a lost focus pauses the way Escape does, and is recorded
// as Escape: let go of everything, then Escape down and up.
void WindowedRun::focusLostWhileRecording(platform::sdl::SdlInput& input) {
  input.releaseAll(engine_.input());
  engine_.input().pressKey(platform::keys::Escape);
  engine_.input().releaseKey(platform::keys::Escape);
}

// The player only watches: Escape or closing the window ends the replay, nothing else is passed on.
bool WindowedRun::takeEventsOfReplay() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) return false;
  }
  return true;
}

}  // namespace app
