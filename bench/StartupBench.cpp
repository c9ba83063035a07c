// Start-up: from nothing to the first presented frame of the main menu in an offscreen window, with
// the machine's own sound device (or none), as the windowed game starts.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Registry.h"
#include "game/BuildSettings.h"
#include "game/ProcessState.h"
#include "platform/Engine.h"
#include "platform/InputBindings.h"
#include "platform/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WorldRenderer.h"
#include "platform/ui/UIDrawing.h"
#include "platform/ui/UIEventSystem.h"

namespace {

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    game::resetProcessState();
    platform::ComponentRegistry registry;
    app::registerAllComponents(registry);
    platform::ContentLibrary content(LEAPWAY_CONTENT_DIR, registry);
    platform::Engine engine(registry, content);
    platform::loadInputBindings(content.root() / "input.json", engine.input());
    game::BuildSettings::load(content.root() / "settings.json");
    platform::sdl::SdlWindow window({}, engine.log());
    platform::sdl::SdlAudioDevice sound(engine.mixer(), engine.log());
    engine.setSoundDeviceOpen(sound.isOpen());
    engine.loadSceneNow("MainMenu");
    platform::sdl::WorldRenderer world(engine, window.renderer());
    platform::sdl::SdlPainter painter(window.renderer(), engine.log());
    const platform::Vec2 size = window.outputSize();
    platform::UIEventSystem::of(engine).setWindowSize(size);
    engine.runFrame(1.0 / 60);
    world.draw(static_cast<int>(size.x), static_cast<int>(size.y));
    platform::drawUserInterface(engine, painter, size);
    SDL_RenderPresent(window.renderer());
    // Closing is not starting: the time stops at the first frame.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  game::resetProcessState();
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace
