#include "app/WindowedRun.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Engine.h"
#include "platform/sdl/FocusPause.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WorldRenderer.h"

namespace app {

namespace sdl = platform::sdl;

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

sdl::WindowSettings windowSettings(const Options& options) {
  sdl::WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  return settings;
}

// With vsync the display paces the game at its own rate, which the drawing between physics steps
// turns into smooth motion; without it the loop waits out the rest of a frame at the game's rate.
void pace(const sdl::SdlWindow& window, const sdl::FramePacer& pacer, int targetFrameRate) {
  if (!window.hasVsync()) {
    pacer.waitOut(sdl::FramePacer::periodFor(targetFrameRate));
    return;
  }
  const int hz = window.refreshRate();
  const double displayPeriod = 1.0 / (hz > 0 ? hz : 60);
  // A minimised or hidden window presents at once: the display no longer paces anything.
  if (pacer.sinceFrameStart() < displayPeriod * 0.5) pacer.waitOut(displayPeriod);
}

}  // namespace

// What a window brings, made in this order and gone in the reverse one.
struct WindowedRun::Devices {
  Devices(platform::Engine& engine, const Options& options)
      : window(windowSettings(options), engine.log()), controllers(engine.log()), sound(engine.mixer(), engine.log()) {}

  sdl::SdlWindow window;
  ControllerSupport controllers;
  sdl::SdlInput input;
  sdl::SdlAudioDevice sound;
  std::unique_ptr<sdl::WorldRenderer> world;
  std::unique_ptr<sdl::SdlPainter> painter;
  sdl::FramePacer pacer;
};

WindowedRun::WindowedRun(platform::Engine& engine, const Options& options)
    : onFocusChanged(sdl::FocusPause(engine.clock())), engine_(engine), options_(options) {
  sink_ = engine_.log().addSink([](const platform::LogLine& line) {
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
  engine_.setSoundDeviceOpen(devices_->sound.isOpen());
  engine_.loadSceneNow(scene);
  devices_->world = std::make_unique<sdl::WorldRenderer>(engine_, devices_->window.renderer());
  devices_->painter = std::make_unique<sdl::SdlPainter>(devices_->window.renderer(), engine_.log());
}

void WindowedRun::focusChanged(bool focused) {
  if (focused == focused_) return;  // a hidden tab loses the focus as well: one loss is told once
  focused_ = focused;
  if (!focused) devices_->input.releaseAll(engine_.input());
  if (onFocusChanged) onFocusChanged(focused);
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
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: exitStatus_ = 0; return;
        case SDL_WINDOWEVENT_FOCUS_LOST: focusChanged(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusChanged(true); break;
#ifdef __EMSCRIPTEN__
        // A browser tab that is hidden pauses as a window that lost the focus. (Desktop windows are
        // hidden and shown again while they open, so there these say nothing.)
        case SDL_WINDOWEVENT_HIDDEN: focusChanged(false); break;
        case SDL_WINDOWEVENT_SHOWN: focusChanged(true); break;
#endif
        default: break;
      }
      continue;
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11) d.window.toggleFullscreen();
    d.input.handle(event, engine_.input());
  }
}

std::optional<int> WindowedRun::frame() {
  if (exitStatus_) return exitStatus_;
  Devices& d = *devices_;
  engine_.input().beginFrame();
  pollEvents();
  if (exitStatus_) return exitStatus_;

  const platform::Vec2 size = d.window.outputSize();
  if (beforeFrame) beforeFrame(size);
  engine_.runFrame(d.pacer.nextDelta());
  if (engine_.failed()) return exitStatus_ = 2;
  if (engine_.quitRequested()) return exitStatus_ = 0;

  d.world->draw(static_cast<int>(size.x), static_cast<int>(size.y));
  if (drawOverlay) drawOverlay(*d.painter, size);
  d.painter->endFrame();
  SDL_RenderPresent(d.window.renderer());
  return std::nullopt;
}

}  // namespace app
