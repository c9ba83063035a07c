#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"

namespace {

using namespace platform::audio;

// Start-up cost: every recipe the game ships, rendered from scratch.
void renderAllGameSounds(benchmark::State& state) {
  const auto folder = std::filesystem::path(LEAPWAY_CONTENT_DIR) / "sounds";
  for (auto _ : state) {
    ClipLibrary library(folder);
    library.loadAll();
    benchmark::DoNotOptimize(library.names());
  }
}
BENCHMARK(renderAllGameSounds)->Unit(benchmark::kMillisecond);

// The audio callback's cost with a busy scene: 16 looping voices at assorted pitches, plus a
// one-shot on each source, mixed in 1024-frame buffers.
void mixSixteenVoices(benchmark::State& state) {
  std::vector<float> samples(kMixRate);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * 220.0 * i / kMixRate));
  const auto clip = std::make_shared<const AudioClip>("tone", std::move(samples));
  Mixer mixer;
  std::vector<std::shared_ptr<SoundSource>> sources;
  for (int i = 0; i < 16; ++i) {
    auto source = mixer.createSource();
    source->setClip(clip);
    source->setLoop(true);
    source->setPitch(0.75f + 0.05f * i);
    source->play();
    sources.push_back(std::move(source));
  }
  constexpr int kFrames = 1024;
  std::vector<float> buffer(2 * kFrames);
  int buffers = 0;
  for (auto _ : state) {
    if (buffers++ % 40 == 0)
      for (auto& source : sources) source->playOneShot(clip);
    mixer.mix(buffer.data(), kFrames);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(mixSixteenVoices);

}  // namespace
