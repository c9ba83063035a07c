// A practice of Level-1 with the level's ghost (its best run, drawn step for step) and with the ghost
// switched off, headless and drawn: the ghost should cost no allocation in a steady frame and less
// than 5 % of a drawn frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "BenchGame.h"
#include "platform/PreferenceStore.h"
#include "progress/GhostSetting.h"
#include "progress/GhostStore.h"
#include "progress/Practice.h"

namespace {

using bench::BenchGame;

constexpr int kPracticeFrames = 1800;  // the play-through reaches the end screen at frame 1846, where a run is kept

// Level-1's play-through practised once to its end screen: the ghost the benchmarks race.
const platform::InputScript& keptGhost() {
  static std::optional<platform::InputScript> ghost;
  if (ghost) return *ghost;
  BenchGame::Setup setup;
  setup.scene = "Level-1";
  setup.input = bench::playThroughFor("Level-1");
  setup.cycleFrames = 100000;
  setup.beforeScene = [](platform::Engine&) { game::beginPractice(1); };
  BenchGame first(setup);
  auto& store = game::GhostStore::of(first.engine());
  while (!(ghost = store.load("Level-1")) && first.frameNumber() < 2 * kPracticeFrames) first.frame();
  if (!ghost) throw std::runtime_error("Level-1's play-through kept no ghost in practice");
  return *ghost;
}

BenchGame::Setup practiceSetup(bool drawn, bool withGhost) {
  BenchGame::Setup setup;
  setup.scene = "Level-1";
  setup.input = bench::playThroughFor("Level-1");
  setup.cycleFrames = kPracticeFrames;
  setup.drawn = drawn;
  setup.beforeScene = [withGhost](platform::Engine& engine) {
    game::beginPractice(1);
    game::GhostSetting::set(engine.prefs(), withGhost);
    game::GhostStore::of(engine).keep("Level-1", keptGhost());
  };
  return setup;
}

const bool registered = [] {
  for (const bool drawn : {false, true})
    for (const bool withGhost : {false, true})
      benchmark::RegisterBenchmark(((drawn ? "DrawnFrame/" : "HeadlessFrame/") + std::string("Level-1-practice") +
                                    (withGhost ? "-ghost" : "-no-ghost"))
                                       .c_str(),
                                   [drawn, withGhost](benchmark::State& s) { bench::play(s, practiceSetup(drawn, withGhost)); })
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(drawn ? 1.0 : 0.5);
  return true;
}();

}  // namespace
