// The level editor: a frame of its screen, drawn in an offscreen 1280 x 720 window, with a level of 2,000
// pieces while the pointer sweeps the view and a piece is dragged every two seconds (each drag an edit,
// with a proof started in the background); and a proof of a level of about a minute.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "BenchGame.h"
#include "app/Registry.h"
#include "checker/BackgroundProof.h"
#include "editor/EditorSession.h"
#include "editor/Edits.h"
#include "platform/Input.h"

namespace {

using bench::BenchGame;

constexpr int kPieces = 2000;
constexpr int kDragEvery = 120;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const editor::PaletteItem& item(const std::string& label) {
  for (const editor::PaletteItem& i : editor::palette())
    if (i.label == label) return i;
  throw std::logic_error(label);
}

// A level of kPieces pieces over 560 units: ground all along, spawn points, rows of coins and coins.
editor::LevelDocument levelOfTwoThousandPieces() {
  std::string why;
  auto doc = editor::LevelDocument::fromText(readFile(std::filesystem::path(LEAPWAY_CONTENT_DIR) / "scenes/Editor-New-Level.json"), why);
  if (!doc) throw std::runtime_error(why);
  const editor::Edits edits;
  auto add = [&](const std::string& piece, editor::Point at) {
    const editor::Proposal p = edits.place(*doc, item(piece), at);
    if (!p.edit) throw std::runtime_error(p.refusal);
    doc->apply(*p.edit);
  };
  for (int i = 0; i < 35; ++i) add("Ground 16", {52.0 + 16 * i, 0});
  for (int i = 0; i < 200; ++i) add(i % 2 ? "Walker" : "Flyer", {40.0 + 2.7 * i, i % 2 ? 1.0 : 3.0});
  for (int i = 0; i < 200; ++i) add("Coin row", {40.0 + 2.7 * i, 5});
  while (doc->entries().size() < kPieces) {
    const int n = static_cast<int>(doc->entries().size());
    add("Coin", {40.0 + (n * 7) % 540, 7.0 + (n % 9)});
  }
  return std::move(*doc);
}

// The pointer sweeps across the view and back; every kDragEvery frames it drags the piece under it.
void sweepAndDrag(int frame, platform::Input& input) {
  const int t = frame % kDragEvery;
  const float x = 100 + static_cast<float>(frame % 240) * 4;
  if (t == 0) input.pressMouse(0, {640, 450});
  else if (t < 20) input.moveMouse({640.0f + static_cast<float>(t) * 6, 450});
  else if (t == 20) input.releaseMouse(0, {760, 450});
  else input.moveMouse({x, 300});
}

void BM_EditorFrameWithTwoThousandPieces(benchmark::State& state) {
  const editor::LevelDocument level = levelOfTwoThousandPieces();
  BenchGame::Setup setup;
  setup.scene = editor::kEditorScene;
  setup.drawn = true;
  setup.cycleFrames = 1 << 30;
  setup.beforeScene = [&level](platform::Engine& engine) { editor::EditorSession::of(engine).open(level, "Bench Level"); };
  setup.feed = sweepAndDrag;
  BenchGame game(std::move(setup));
  double worst = 0, editFrames = 0, editSeconds = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    game.frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (game.frameNumber() > 60) worst = std::max(worst, seconds);
    if (game.frameNumber() % kDragEvery == 20) {
      ++editFrames;
      editSeconds += seconds;
    }
  }
  state.counters["worst_frame_ms"] = worst * 1000;
  state.counters["edit_frame_ms"] = editFrames > 0 ? editSeconds / editFrames * 1000 : 0;
  state.counters["pieces"] = kPieces;
}
BENCHMARK(BM_EditorFrameWithTwoThousandPieces)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The proof the editor runs of a level of a minute: Level-3 made twice as long (about 64 seconds of
// running), proved as a level of the editor is, with seed 1.
void BM_ProveALevelOfAMinute(benchmark::State& state) {
  const bench::LongLevel level(2);
  platform::ComponentRegistry registry;
  app::registerAllComponents(registry);
  const std::string text = readFile(level.content() / "scenes" / "Level-3.json");
  for (auto _ : state) {
    platform::ContentLibrary content(level.content(), registry);
    const checker::ProofAnswer answer = checker::proveLevel(registry, content, "Level-3x2", text);
    state.SetLabel(answer.text());
    if (answer.outcome != checker::ProofAnswer::Outcome::Finished) state.SkipWithError(answer.text().c_str());
  }
  state.counters["level_seconds"] = level.endShownAt() / 60.0;
}
BENCHMARK(BM_ProveALevelOfAMinute)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
