// Reading files grows in step with their size: a skeleton with a long list, an input file full of
// bad events (whose problems stop being kept after the first hundred), and a long recording, which is
// read event by event into events of at most 64 bytes.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Its counters: the bytes one event is held in, and how much the process's peak memory grew for each
// event while the file was read, its text included (meaningful in a run of this benchmark alone:
// --benchmark_filter=LongRecording; a JSON object for each event would take some 500 bytes).
void BM_LongRecording(benchmark::State& state) {
  const int events = static_cast<int>(state.range(0));
  std::string text = R"({"scene": "Level-1", "events": [)";
  for (int i = 0; i < events; ++i)
    text += (i ? ",\n" : "") + std::string(R"({"frame": )") + std::to_string(i + 1) + R"(, "button": "Jump", "state": "down"})";
  text += "]}";
  const auto file = std::filesystem::temp_directory_path() / "leapway-bench-long-recording.json";
  std::ofstream(file, std::ios::binary) << text;
  text = {};
  const long before = peakKilobytes();
  for (auto _ : state) benchmark::DoNotOptimize(platform::InputScript::load(file).events().size());
  state.counters["heldBytesPerEvent"] = sizeof(platform::InputScript::Event);
  state.counters["peakBytesPerEvent"] = static_cast<double>(peakKilobytes() - before) * 1024 / events;
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongRecording)->Arg(1 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
