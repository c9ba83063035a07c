// Allocations along every level's play-through: frames 601 to 1200, whatever they do (a jump's dust,
// a coin's sparkle, an enemy's shot, a stomp), headless and drawn. None should reach the heap: what a
// level makes as it is played comes from what it made when it loaded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"

namespace {

using bench::BenchGame;

constexpr int kFrom = 600, kTo = 1200;

void playThrough(benchmark::State& state, BenchGame::Setup setup) {
  setup.cycleFrames = kTo;
  setup.countAllocationsAfter = kFrom;
  BenchGame game(std::move(setup));
  for (auto _ : state) {
    while (!game.restartDue()) game.frame();
    state.PauseTiming();
    game.restart();
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(game.countedAllocations()) / static_cast<double>(std::max<std::uint64_t>(game.countedFrames(), 1));
  state.counters["allocs_per_play"] = static_cast<double>(game.countedAllocations()) / static_cast<double>(state.iterations());
}

const bool registered = [] {
  for (const auto& entry : std::filesystem::directory_iterator(LEAPWAY_TEST_FIXTURES)) {
    const std::string file = entry.path().filename().string();  // level3-complete.json, level5-good.json
    if (file.rfind("level", 0) != 0 || entry.path().extension() != ".json") continue;
    const std::string play = entry.path().stem().string().substr(5);  // 3-complete
    const std::string scene = "Level-" + play.substr(0, play.find('-'));
    for (const bool drawn : {false, true}) {
      BenchGame::Setup setup;
      setup.scene = scene;
      setup.input = entry.path();
      setup.drawn = drawn;
      benchmark::RegisterBenchmark(
          ((drawn ? "PlayThroughAllocations/Drawn/level" : "PlayThroughAllocations/Headless/level") + play).c_str(),
          [setup](benchmark::State& s) { playThrough(s, setup); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(drawn ? 1 : 3);
    }
  }
  return true;
}();

}  // namespace
