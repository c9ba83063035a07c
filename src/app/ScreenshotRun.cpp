/*
 * Plays frames at a fixed step, draws each into an SDL window and writes the last picture to a PNG
 * file. run() checks the picture's path first, then opens the window, makes the renderer, painter
 * and optional trace, and loads the scene. Each turn of the loop goes from scripted input through
 * the engine's frame to the drawing. The error sink stays from constructor to destructor, so the
 * engine must outlive this object.
 */
#include "app/ScreenshotRun.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "app/RunTrace.h"

#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WorldRenderer.h"

namespace app {

ScreenshotRun::ScreenshotRun(platform::Engine& engine, const Options& options) : engine_(engine), options_(options) {
  sink_ = engine_.log().addSinkWithHistory([](const platform::LogLine& line) {
    if (line.level == platform::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
  });
}

ScreenshotRun::~ScreenshotRun() { engine_.log().removeSink(sink_); }

int ScreenshotRun::run(const std::string& scene) {
  namespace sdl = platform::sdl;
  // Refused before a frame is drawn, not after all of them.
  if (std::string why = platform::whyNotWritable(options_.screenshot); !why.empty())
    throw platform::OutputFailure(fmt::format("--screenshot {}: {}", options_.screenshot, why));
  // A hint of normal priority: a driver the caller chose in SDL_VIDEODRIVER still wins.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  sdl::WindowSettings settings;
  settings.width = options_.windowWidth;
  settings.height = options_.windowHeight;
  settings.softwareOnly = true;
  sdl::SdlWindow window(settings, engine_.log());
  engine_.log().info("No sound device (screenshot run): playing silently");
  engine_.setSoundDeviceOpen(false);
  sdl::WorldRenderer world(engine_, window.renderer());
  sdl::SdlPainter painter(window.renderer(), engine_.log());
  std::unique_ptr<RunTrace> trace;
  if (!options_.traceFile.empty()) trace = std::make_unique<RunTrace>(engine_, options_.traceFile, options_.watch);
  engine_.loadSceneNow(scene);

  // Zero or a negative count means the default: 60 frames of 1/60 s, one second of real-speed game
  // time however long the drawing takes.
  const int frames = options_.frames > 0 ? options_.frames : kDefaultFrames;
  const platform::InputScript input =
      options_.inputFile.empty() ? platform::InputScript() : platform::InputScript::load(options_.inputFile, &engine_.input());
  for (int frame = 1;; ++frame) {
    engine_.input().beginFrame();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // an offscreen picture takes only scripted input
    input.apply(frame, engine_.input());
    // Read once a frame, so that beforeFrame, the world and the overlay all work with the same
    // size.
    const platform::Vec2 size = window.outputSize();
    if (beforeFrame) beforeFrame(size);
    engine_.runFrame(kFrameDelta);
    // A failed frame is neither traced nor drawn and no picture is saved, but the trace is still
    // finished.
    if (engine_.failed()) return trace ? trace->finish(2) : 2;
    if (trace) trace->frameEnded();

    world.draw(static_cast<int>(size.x), static_cast<int>(size.y));
    if (drawOverlay) drawOverlay(painter, size);
    painter.endFrame();
    // Tested after the drawing, so the frame in which the game quits is itself in the picture.
    if (frame >= frames || engine_.quitRequested() || (trace && trace->failed())) {
      window.savePng(options_.screenshot);
      std::printf("leapway: frame %d saved to %s\n", frame, options_.screenshot.c_str());
      return trace ? trace->finish(0) : 0;
    }
    SDL_RenderFlush(window.renderer());  // nobody looks at an offscreen window: drawn, not shown
  }
}

}  // namespace app
