#include "app/WindowedRun.h"

#include <SDL.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/RunTrace.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/FocusPause.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WorldRenderer.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebAudioDevice.h"
#endif

namespace app {

namespace sdl = platform::sdl;

namespace {

#ifdef __EMSCRIPTEN__
using SoundDevice = platform::web::WebAudioDevice;  // AudioWorklet, suspended while hidden or upright
#else
using SoundDevice = sdl::SdlAudioDevice;
#endif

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

sdl::WindowSettings windowSettings(const Options& options) {
  sdl::WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  if (options.renderer == "software") settings.renderer = sdl::RendererChoice::Software;
  if (options.renderer == "accelerated") settings.renderer = sdl::RendererChoice::Accelerated;
  return settings;
}

// With vsync the display paces the game at its own rate, which the drawing between physics steps
// turns into smooth motion. Without it, or when the display's rate is not known (a virtual screen,
// whose driver may say it waits for a display that does not exist), the loop sleeps out the rest of
// each frame at the game's rate.
void pace(const sdl::SdlWindow& window, sdl::FramePacer& pacer, int targetFrameRate) {
  const int hz = window.refreshRate();
  if (!window.hasVsync() || hz <= 0) {
    pacer.waitOut(sdl::FramePacer::periodFor(targetFrameRate));
    return;
  }
  const double displayPeriod = 1.0 / hz;
  // A minimised or hidden window presents at once: the display no longer paces anything.
  if (pacer.sinceFrameStart() < displayPeriod * 0.5) pacer.waitOut(displayPeriod);
}

// The length of every frame in milliseconds, one a line, for --frame-times. Put in place when the run
// ends (a window closed, or SIGINT, which closes it the same way), as every file the game writes.
class FrameTimes {
 public:
  explicit FrameTimes(const std::string& file) : file_(file) {
    if (!file.empty()) out_ = std::make_unique<platform::OutputFile>(file);
  }
  void add(double seconds) {
    if (!out_ || counted_++ == 0) return;  // the first frame has no length of its own
    out_->write(fmt::format("{:.3f}\n", seconds * 1000.0));
  }
  // The run's `status`, or 1 when the file could not be written (said on stderr).
  int finish(int status) {
    if (!out_) return status;
    const std::string error = out_->finish();
    out_.reset();
    if (error.empty()) return status;
    std::fprintf(stderr, "leapway: --frame-times %s: %s\n", platform::shownText(file_, 300).c_str(), error.c_str());
    return status == 0 ? 1 : status;
  }

 private:
  std::string file_;
  std::unique_ptr<platform::OutputFile> out_;
  long counted_ = 0;
};

}  // namespace

// What a window brings, made in this order and gone in the reverse one.
struct WindowedRun::Devices {
  Devices(platform::Engine& engine, const Options& options)
      : window(windowSettings(options), engine.log()),
        controllers(engine.log()),
        sound(engine.mixer(), engine.log()),
        frameTimes(options.frameTimesFile) {}

  sdl::SdlWindow window;
  ControllerSupport controllers;
  sdl::SdlInput input;
  SoundDevice sound;
  std::unique_ptr<sdl::WorldRenderer> world;
  std::unique_ptr<sdl::SdlPainter> painter;
  std::unique_ptr<RunTrace> trace;
  sdl::FramePacer pacer;
  WholeFrames frameClock;
  FrameTimes frameTimes;
};

WindowedRun::WindowedRun(platform::Engine& engine, const Options& options)
    : onFocusChanged(sdl::FocusPause(engine.clock())), engine_(engine), options_(options) {
  sink_ = engine_.log().addSinkWithHistory([](const platform::LogLine& line) {
    if (line.level == platform::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
  });
}

WindowedRun::~WindowedRun() {
  devices_.reset();
  engine_.log().removeSink(sink_);
}

int WindowedRun::run(const std::string& scene) {
  open(scene);
  for (;;) {
    if (auto status = frame()) return *status;
    pace(devices_->window, devices_->pacer, engine_.clock().targetFrameRate());
  }
}

void WindowedRun::open(const std::string& scene) {
  devices_ = std::make_unique<Devices>(engine_, options_);
  Devices& d = *devices_;
  engine_.setSoundDeviceOpen(d.sound.isOpen());
  d.world = std::make_unique<sdl::WorldRenderer>(engine_, d.window.renderer());
  d.painter = std::make_unique<sdl::SdlPainter>(d.window.renderer(), engine_.log());
  // Pointer positions of a recording are pixels of a view of one size.
  if (wholeFrames()) SDL_SetWindowResizable(d.window.window(), SDL_FALSE);
  if (!options_.traceFile.empty()) d.trace = std::make_unique<RunTrace>(engine_, options_.traceFile, options_.watch);
  engine_.loadSceneNow(scene);
}

bool WindowedRun::wholeFrames() const { return replay_ || recording(); }

std::optional<int> WindowedRun::frame() {
  if (exitStatus_) return finished();
  Devices& d = *devices_;
  const double realDelta = d.pacer.nextDelta();
  d.frameTimes.add(d.pacer.lastLength());
  int frames = wholeFrames() ? d.frameClock.due(realDelta) : 1;
  if (replayOver()) {
    pollEventsOfReplay();  // only Escape or closing the window ends the last picture
    frames = 0;
  }
  for (int i = 0; i < frames && !exitStatus_; ++i) {
    runOneFrame(wholeFrames() ? kFrameDelta : realDelta);
    if (replayOver()) break;
  }
  if (exitStatus_) return finished();
  draw();
  return std::nullopt;
}

int WindowedRun::finished() {
  if (!outputsFinished_) {
    outputsFinished_ = true;
    Devices& d = *devices_;
    if (d.trace) exitStatus_ = d.trace->finish(*exitStatus_);
    exitStatus_ = d.frameTimes.finish(*exitStatus_);
  }
  return *exitStatus_;
}

void WindowedRun::runOneFrame(double delta) {
  Devices& d = *devices_;
  engine_.input().beginFrame();
  if (replay_) {
    pollEventsOfReplay();
    if (exitStatus_) return;
    replay_->apply(engine_.clock().frameCount() + 1, engine_.input());
  } else {
    pollEvents();
    if (exitStatus_) return;
  }
  // A page's sound starts with the first tap and stops while hidden: meanwhile the frames move the mixer on.
  if (d.sound.isOpen() != engine_.soundDeviceOpen()) engine_.setSoundDeviceOpen(d.sound.isOpen());
  const platform::Vec2 size = d.window.outputSize();
  if (beforeFrame) beforeFrame(replay_ && replay_->header().window ? *replay_->header().window : size);
  engine_.runFrame(delta);
  if (engine_.failed()) {
    exitStatus_ = 2;
    return;
  }
  if (d.trace) d.trace->frameEnded();
  if (engine_.quitRequested()) exitStatus_ = 0;
}

void WindowedRun::draw() {
  Devices& d = *devices_;
  const platform::Vec2 size = d.window.outputSize();
  d.world->draw(static_cast<int>(size.x), static_cast<int>(size.y));
  if (drawOverlay) drawOverlay(*d.painter, size);
  d.painter->endFrame();
  SDL_RenderPresent(d.window.renderer());
}

void WindowedRun::focusChanged(bool focused) {
  if (focused == focused_) return;  // a hidden tab loses the focus as well: one loss is told once
  focused_ = focused;
  if (!focused) devices_->input.releaseAll(engine_.input());
  if (onFocusChanged) onFocusChanged(focused);
}

// A recording holds only input, so there a lost focus pauses the way Escape does, and is recorded
// as Escape: let go of everything, then Escape down and up.
void WindowedRun::focusLostWhileRecording() {
  devices_->input.releaseAll(engine_.input());
  engine_.input().pressKey(platform::keys::Escape);
  engine_.input().releaseKey(platform::keys::Escape);
}

void WindowedRun::pollEvents() {
  Devices& d = *devices_;
  d.input.setSizes(d.window.windowSize(), d.window.outputSize());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      exitStatus_ = 0;
      return;
    }
    if (event.type == SDL_WINDOWEVENT) {
      bool lost = false, gained = false;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: exitStatus_ = 0; return;
        case SDL_WINDOWEVENT_FOCUS_LOST: lost = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: gained = true; break;
#ifdef __EMSCRIPTEN__
        // A browser tab that is hidden pauses as a window that lost the focus. (Desktop windows are
        // hidden and shown again while they open, so there these say nothing.)
        case SDL_WINDOWEVENT_HIDDEN: lost = true; break;
        case SDL_WINDOWEVENT_SHOWN: gained = true; break;
#endif
        default: break;
      }
      if (lost) recording() ? focusLostWhileRecording() : focusChanged(false);
      if (gained && !recording()) focusChanged(true);
      continue;
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11 && !recording())
      d.window.toggleFullscreen();
    d.input.handle(event, engine_.input());
  }
}

bool WindowedRun::replayOver() const {
  if (!replay_) return false;
  int last = replay_->header().frames.value_or(0);
  if (!replay_->header().frames && !replay_->events().empty()) last = replay_->events().back().frame;
  return engine_.clock().frameCount() >= last;
}

// The player only watches: Escape or closing the window ends the replay, nothing else is passed on.
void WindowedRun::pollEventsOfReplay() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) ||
        (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
      exitStatus_ = 0;
      return;
    }
  }
}

}  // namespace app
