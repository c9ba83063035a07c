// A drawn frame against SDL alone drawing the same picture: each frame of a level is played and drawn
// as DrawnFrame/NAME does, its SDL calls noted, and then made again without the game (sdlReplay). The
// benchmark's time is the game's frame; `replay_us` is SDL's share of it and `drawn_to_replay` how
// many times that the whole frame costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchGame.h"
#include "SdlReplay.h"

namespace {

using bench::BenchGame;
using Clock = std::chrono::steady_clock;

void drawnAgainstReplay(benchmark::State& state, BenchGame::Setup setup) {
  BenchGame game(std::move(setup));
  double drawn = 0, replayed = 0;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    bench::sdlReplay::record(true);
    const auto start = Clock::now();
    game.frame();
    const auto framed = Clock::now();
    bench::sdlReplay::record(false);
    bench::sdlReplay::play();
    const auto played = Clock::now();
    const double frameSeconds = std::chrono::duration<double>(framed - start).count();
    state.SetIterationTime(frameSeconds);
    if (game.frameNumber() > 60) {  // the first second makes what the level keeps using
      drawn += frameSeconds;
      replayed += std::chrono::duration<double>(played - framed).count();
      ++frames;
    }
    if (game.restartDue()) game.restart();
  }
  if (frames > 0 && replayed > 0) {
    state.counters["replay_us"] = replayed / static_cast<double>(frames) * 1e6;
    state.counters["drawn_to_replay"] = drawn / replayed;
  }
}

const bool registered = [] {
  for (const std::string name : {"Level-1", "Level-1-without-input", "Level-3", "MainMenu"}) {
    const std::string level = name.substr(0, name.find("-without"));
    BenchGame::Setup setup;
    setup.scene = level;
    if (name == level) setup.input = bench::playThroughFor(level);
    setup.cycleFrames = setup.input.empty() ? 600 : 2600;
    setup.drawn = true;
    benchmark::RegisterBenchmark(("DrawnAgainstReplay/" + name).c_str(), [setup](benchmark::State& s) {
      drawnAgainstReplay(s, setup);
    })->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2.0);
  }
  return true;
}();

}  // namespace
