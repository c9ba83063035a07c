#include "app/WindowedRun.h"

#include <SDL.h>

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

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
  engine_.loadSceneNow(scene);
  sdl::WorldRenderer world(engine_, window.renderer());
  sdl::SdlPainter painter(window.renderer(), engine_.log());
  sdl::FramePacer pacer;
  FrameTimes frameTimes(options_.frameTimesFile);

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
    frameTimes.add(pacer.lastLength());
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
