#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/Registry.h"
#include "game/ProcessState.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WorldRenderer.h"

namespace {

// Level-1 drawn offscreen at 1280x720 by SDL's software renderer, as screenshots are. The runner
// never jumps and falls at the first gap, so the level is started again every few seconds of play
// to keep the frames like those of a real run.
class Level1 {
 public:
  static constexpr int kFramesPerRun = 150;

  Level1() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    app::registerAllComponents(registry_);
    game::resetProcessState();
    engine_.random().setSeed(1);
    engine_.loadSceneNow("Level-1");
    renderer_ = std::make_unique<platform::sdl::WorldRenderer>(engine_, window_.renderer());
  }
  ~Level1() {
    renderer_.reset();
    game::resetProcessState();
  }

  void frame() {
    engine_.input().beginFrame();
    engine_.runFrame(1.0 / 60.0);
    if (++frames_ == kFramesPerRun) {
      frames_ = 0;
      engine_.loadScene("Level-1");
    }
  }
  void draw() {
    renderer_->draw(1280, 720);
    SDL_RenderFlush(window_.renderer());
  }
  std::size_t vertices() const { return renderer_->vertexCount(); }

 private:
  platform::ComponentRegistry registry_;
  platform::ContentLibrary content_{LEAPWAY_CONTENT_DIR, registry_};
  platform::Engine engine_{registry_, content_};
  platform::Log windowLog_;
  platform::sdl::SdlWindow window_{{"Leapway", 1280, 720, true}, windowLog_};
  std::unique_ptr<platform::sdl::WorldRenderer> renderer_;
  int frames_ = 0;
};

// One whole frame: logic, physics and drawing.
void BM_Level1Frame(benchmark::State& state) {
  Level1 level;
  for (auto _ : state) {
    level.frame();
    level.draw();
  }
  state.counters["vertices"] = static_cast<double>(level.vertices());
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

// Drawing alone, to tell its share from the game's.
void BM_Level1DrawOnly(benchmark::State& state) {
  Level1 level;
  for (int i = 0; i < 60; ++i) level.frame();
  for (auto _ : state) level.draw();
  state.counters["vertices"] = static_cast<double>(level.vertices());
}
BENCHMARK(BM_Level1DrawOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
