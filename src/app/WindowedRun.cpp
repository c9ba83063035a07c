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

// With vsync the display paces the game at its own rate, which the drawing between physics steps
// turns into smooth motion; without it the loop waits out the rest of a frame at the game's rate.
void pace(const platform::sdl::SdlWindow& window, const platform::sdl::FramePacer& pacer, int targetFrameRate) {
  if (!window.hasVsync()) {
    pacer.waitOut(platform::sdl::FramePacer::periodFor(targetFrameRate));
    return;
  }
  const int hz = window.refreshRate();
  const double displayPeriod = 1.0 / (hz > 0 ? hz : 60);
  // A minimised or hidden window presents at once: the display no longer paces anything.
  if (pacer.sinceFrameStart() < displayPeriod * 0.5) pacer.waitOut(displayPeriod);
}

}  // namespace

WindowedRun::WindowedRun(platform::Engine& engine, const Options& options)
    : onFocusChanged(platform::sdl::FocusPause(engine.clock())), engine_(engine), options_(options) {
  sink_ = engine_.log().addSinkWithHistory([](const platform::LogLine& line) {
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
  engine_.loadSceneNow(scene);
  sdl::WorldRenderer world(engine_, window.renderer());
  sdl::SdlPainter painter(window.renderer(), engine_.log());
  sdl::FramePacer pacer;

  for (;;) {
    engine_.input().beginFrame();
    input.setWindowSize(window.windowSize());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
      if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return 0;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          input.releaseAll(engine_.input());
          if (onFocusChanged) onFocusChanged(false);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          if (onFocusChanged) onFocusChanged(true);
        }
        continue;
      }
      if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11) window.toggleFullscreen();
      input.handle(event, engine_.input());
    }

    const platform::Vec2 size = window.outputSize();
    if (beforeFrame) beforeFrame(size);
    engine_.runFrame(pacer.nextDelta());
    if (engine_.failed()) return 2;
    if (engine_.quitRequested()) return 0;

    world.draw(static_cast<int>(size.x), static_cast<int>(size.y));
    if (drawOverlay) drawOverlay(painter, size);
    painter.endFrame();
    SDL_RenderPresent(window.renderer());
    pace(window, pacer, engine_.clock().targetFrameRate());
  }
}

}  // namespace app
