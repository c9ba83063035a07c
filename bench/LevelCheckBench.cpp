#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "app/Options.h"

namespace {

// The level checker over the whole game, as the tests run it: every level and variant of the
// catalogue, and the seeds of the levels laid out at random. It prints its report as it goes.
void BM_CheckEveryLevel(benchmark::State& state) {
  for (auto _ : state) {
    app::Options options;
    options.checkLevel = "all";
    app::GameApp game(options);
    if (game.run() != 0) state.SkipWithError("a level could not be finished");
  }
}
BENCHMARK(BM_CheckEveryLevel)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
