#pragma once
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/InputScript.h"

namespace platform::sdl {
class SdlPainter;
class SdlWindow;
class WorldRenderer;
}  // namespace platform::sdl

namespace bench {

// One scene of the game played as the program plays it: headless (a fixed 1/60 s a frame, scripted
// input) or also drawn into an offscreen SDL window of 1280 x 720 with the game's renderer. After
// `cycleFrames` the scene is loaded again (call restart with the benchmark's timing paused when
// restartDue says so).
class BenchGame {
 public:
  struct Setup {
    std::filesystem::path content = LEAPWAY_CONTENT_DIR;
    std::string scene;
    std::filesystem::path input;  // empty: no input
    int cycleFrames = 1200;
    bool drawn = false;
    int firstDrawnFrame = 1;  // frames before it are played headless, untimed, after each (re)start
    // Called with the frame's number after the scripted input of the frame is fed, before it runs.
    std::function<void(int frame, platform::Input& input)> feed;
    // Called on every (re)start with the new engine, before the scene loads (a practice's run and ghost,
    // the editor's session).
    std::function<void(platform::Engine& engine)> beforeScene;
    // When above 0, frames 61 to this one are timed by quarters: does a frame cost more late in the
    // level than early?
    int quarteredFrames = 0;
    // When above 0, the allocations of the frames after this one are counted whatever the frames do
    // (and their backtraces printed with LEAPWAY_BENCH_ALLOCATIONS=trace).
    int countAllocationsAfter = 0;
  };

  explicit BenchGame(Setup setup);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  void frame();
  int frameNumber() const { return frame_; }
  platform::Engine& engine() { return *engine_; }
  bool restartDue() const { return frame_ >= setup_.cycleFrames; }
  void restart();

  // Allocations of the frames that were steady (nothing logged, nothing created, destroyed, switched
  // on or off, no scene loaded), and of all frames after the first second.
  std::uint64_t steadyFrames() const { return steadyFrames_; }
  std::uint64_t steadyAllocations() const { return steadyAllocations_; }
  std::uint64_t warmFrames() const { return warmFrames_; }
  std::uint64_t warmAllocations() const { return warmAllocations_; }
  std::uint64_t countedFrames() const { return countedFrames_; }
  std::uint64_t countedAllocations() const { return countedAllocations_; }
  std::size_t worldVertices() const;
  // The mean time of a frame in the first and in the last quarter of the quartered frames, in seconds.
  double earlyFrameSeconds() const { return quarterSeconds_[0] / std::max<std::uint64_t>(quarterFrames_[0], 1); }
  double lateFrameSeconds() const { return quarterSeconds_[3] / std::max<std::uint64_t>(quarterFrames_[3], 1); }

 private:
  void draw();
  int quarterOf(int frame) const;

  Setup setup_;
  platform::ComponentRegistry registry_;
  std::unique_ptr<platform::ContentLibrary> content_;
  std::unique_ptr<platform::Engine> engine_;
  platform::InputScript input_;
  platform::Log windowLog_;
  std::unique_ptr<platform::sdl::SdlWindow> window_;
  std::unique_ptr<platform::sdl::WorldRenderer> world_;
  std::unique_ptr<platform::sdl::SdlPainter> painter_;
  int frame_ = 0;
  std::uint64_t logLines_ = 0;
  std::uint64_t steadyFrames_ = 0;
  std::uint64_t steadyAllocations_ = 0;
  std::uint64_t warmFrames_ = 0;
  std::uint64_t warmAllocations_ = 0;
  std::uint64_t countedFrames_ = 0;
  std::uint64_t countedAllocations_ = 0;
  std::array<double, 4> quarterSeconds_{};
  std::array<std::uint64_t, 4> quarterFrames_{};
};

// Plays the setup's scene for the benchmark's frames (loading it again after each cycle, untimed)
// and reports the frames' allocations, the world's vertices and the early and late frames' times.
void play(benchmark::State& state, BenchGame::Setup setup);

// The play-through of a level from the tests' fixtures (tests/fixtures/level2b-complete.json for
// Level-2b), or nothing for a level without one.
std::filesystem::path playThroughFor(const std::string& scene);

// A copy of the game's content whose Level-3 is `copies` times as long: all before its end repeated,
// with the play-through's jumps repeated to match, placed where the runner is, and played once to see
// that the runner gets to the end. Removed with the object.
class LongLevel {
 public:
  explicit LongLevel(int copies);
  ~LongLevel();
  LongLevel(const LongLevel&) = delete;
  LongLevel& operator=(const LongLevel&) = delete;
  const std::filesystem::path& content() const { return contentFolder_; }
  const std::filesystem::path& input() const { return input_; }
  int frames() const { return frames_; }
  int endShownAt() const { return endShownAt_; }  // the frame in which the runner passed the end

 private:
  struct Play {
    bool finished;
    std::size_t jumpsPressed;
  };
  void placeJumps(int copies);
  Play playOnce(int copies, const std::vector<platform::InputScript::Event>& playThrough, const std::vector<int>& earlier);

  std::filesystem::path folder_;
  std::filesystem::path contentFolder_;
  std::filesystem::path input_;
  int frames_ = 0;
  int endShownAt_ = 0;
};

}  // namespace bench
