// Frames of every level of the content folder, headless and drawn, and of Level-3 made 1, 4 and 16
// times as long: a frame should cost the same however long the level is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"

namespace {

using bench::BenchGame;
using bench::play;

std::vector<std::string> levelsOfTheContent() {
  std::vector<std::string> levels;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LEAPWAY_CONTENT_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".json" && name.rfind("Level-", 0) == 0) levels.push_back(name);
  }
  // Level-2 before Level-10: by number, then by variant.
  std::sort(levels.begin(), levels.end(), [](const std::string& a, const std::string& b) {
    const int na = std::atoi(a.c_str() + 6), nb = std::atoi(b.c_str() + 6);
    return na != nb ? na < nb : a < b;
  });
  return levels;
}

// One long level per length, made once and shared by its headless and drawn benchmarks.
const bench::LongLevel& longLevel(int copies) {
  static std::map<int, std::unique_ptr<bench::LongLevel>> made;
  auto& level = made[copies];
  if (!level) level = std::make_unique<bench::LongLevel>(copies);
  return *level;
}

const bool registered = [] {
  for (const std::string& level : levelsOfTheContent())
    for (const bool drawn : {false, true}) {
      BenchGame::Setup setup;
      setup.scene = level;
      setup.input = bench::playThroughFor(level);
      setup.cycleFrames = setup.input.empty() ? 600 : 2600;  // every level's play-through ends by then
      setup.drawn = drawn;
      benchmark::RegisterBenchmark(((drawn ? "DrawnFrame/" : "HeadlessFrame/") + level).c_str(),
                                   [setup](benchmark::State& s) { play(s, setup); })
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(drawn ? 1.0 : 0.5);  // drawn: enough frames past the first second
    }
  // The level-complete screen of Level-3 (its tally card with the bar filled and a badge), drawn.
  {
    BenchGame::Setup setup;
    setup.scene = "Level-3";
    setup.input = bench::playThroughFor("Level-3");
    setup.firstDrawnFrame = 2150;  // the end shows at frame 1947
    setup.cycleFrames = 100000;
    setup.drawn = true;
    benchmark::RegisterBenchmark("DrawnFrame/Level-3-tally", [setup](benchmark::State& s) { play(s, setup); })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
  }
  for (const int copies : {1, 4, 16})
    for (const bool drawn : {false, true})
      benchmark::RegisterBenchmark(
          ((drawn ? "DrawnFrame/Level-3x" : "HeadlessFrame/Level-3x") + std::to_string(copies)).c_str(),
          [copies, drawn](benchmark::State& s) {
            const bench::LongLevel& level = longLevel(copies);
            BenchGame::Setup setup;
            setup.content = level.content();
            setup.scene = "Level-3";
            setup.input = level.input();
            setup.cycleFrames = level.frames();
            setup.drawn = drawn;
            setup.quarteredFrames = level.endShownAt();
            play(s, setup);
          })
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(drawn ? 1.0 : 0.5);
  return true;
}();

}  // namespace
