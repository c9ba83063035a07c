// Reading files grows in step with their size: a skeleton with a long list, and an input file full of
// bad events (whose problems stop being kept after the first hundred).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/SkeletonData.h"
#include "platform/content/ContentError.h"
#include "platform/headless/InputScript.h"

namespace {

// Gives bones + 1 bones, all but the first being direct children of root: the list grows long
// while the hierarchy stays one level deep.
std::string skeletonWithBones(int bones) {
  std::string text = R"({"bones": [{"name": "root"})";
  for (int i = 0; i < bones; ++i) text += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "root"})";
  return text + R"(], "parts": [{"name": "dot", "bone": "root", "type": "circle", "color": "#ffffff", "center": [0, 0], "radius": 1}]})";
}

void BM_SkeletonWithALongList(benchmark::State& state) {
  const std::string text = skeletonWithBones(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(platform::animation::SkeletonData::parse(text, "long.json"));
  state.SetComplexityN(state.range(0));
}
// Runs 1024, 4096, 16384 and 65536 bones and fits the times to a straight line.
BENCHMARK(BM_SkeletonWithALongList)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

void BM_InputFileOfBadEvents(benchmark::State& state) {
  std::string text = "[";
  for (int i = 0; i < state.range(0); ++i) text += std::string(i ? "," : "") + R"({"frame": 1, "button": 5})";
  const auto file = std::filesystem::temp_directory_path() / "leapway-bench-bad-events.json";
  // The temporary stream is destroyed at the end of this statement, so the file is flushed and
  // closed before the first load.
  std::ofstream(file, std::ios::binary) << text << "]";
  for (auto _ : state) {
    try {
      // A load that reports problems leaves by exception, so the cost of throwing and catching is
      // part of the time measured.
      platform::InputScript::load(file);
    } catch (const platform::ContentFailure& failure) {
      benchmark::DoNotOptimize(failure.problems().size());
    }
  }
  // The sizes share one file name, so this must wait until the timed loop has done its last load.
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InputFileOfBadEvents)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

}  // namespace
