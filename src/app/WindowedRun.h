#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/Math.h"

namespace platform {
class Engine;
class InputScript;
class Painter;
}  // namespace platform

namespace app {

// The game in a window: real input, sound, and the engine's frame followed by drawing. The desktop
// paces frames by the display (run); a browser calls frame() from the page's animation callback.
// A run that is recorded (`--record`) or that replays a recording runs whole frames of 1/60 s, as many
// as real time asks for, so that it plays frame for frame as a headless run of the same input does.
class WindowedRun {
 public:
  static constexpr double kFrameDelta = 1.0 / 60.0;

  WindowedRun(platform::Engine& engine, const Options& options);
  ~WindowedRun();
  WindowedRun(const WindowedRun&) = delete;
  WindowedRun& operator=(const WindowedRun&) = delete;

  // Plays the recording instead of the player, whose input is ignored but for Escape, which ends
  // the replay. After its last frame the picture stays until Escape or the window is closed.
  void replay(const platform::InputScript& recording) { replay_ = &recording; }

  // Plays until the window is closed or the game quits (0), or content fails on the way (2).
  // Throws ContentFailure for a broken start scene and std::runtime_error when no window opens or
  // the trace cannot be written.
  int run(const std::string& scene);

  // The two halves of run() for a loop that someone else drives. open() throws as run() does;
  // frame() runs the frames due without waiting, draws, and returns the exit status once the run is over.
  void open(const std::string& scene);
  std::optional<int> frame();

  // Told false when the window loses the focus (or, in a browser, the tab is hidden) and true when it
  // comes back; every input has been let go before a loss is told. Pauses the game until the in-play pause
  // menu takes it over.
  std::function<void(bool focused)> onFocusChanged;
  // Before each frame runs, with the size of the window in pixels.
  std::function<void(platform::Vec2 windowSize)> beforeFrame;
  // After the world is drawn, to draw the user interface over it.
  std::function<void(platform::Painter&, platform::Vec2 windowSize)> drawOverlay;

 private:
  struct Devices;

  bool wholeFrames() const;
  bool recording() const { return !options_.recordFile.empty(); }
  void runOneFrame(double delta);
  void draw();
  // The exit status once the run is over, its trace and frame times put in place (1 when one of them
  // could not be written).
  int finished();
  void pollEvents();
  void pollEventsOfReplay();
  void focusChanged(bool focused);
  void focusLostWhileRecording();
  bool replayOver() const;

  platform::Engine& engine_;
  const Options& options_;
  const platform::InputScript* replay_ = nullptr;
  int sink_ = 0;
  std::unique_ptr<Devices> devices_;
  std::optional<int> exitStatus_;
  bool outputsFinished_ = false;
  bool focused_ = true;
};

}  // namespace app
