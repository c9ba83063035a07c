#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/Math.h"

namespace platform {
class Engine;
class InputScript;
class Painter;
namespace sdl {
class SdlInput;
class SdlWindow;
}  // namespace sdl
}  // namespace platform

namespace app {

// The desktop game: a window, real input, sound, and frames paced by the display. A run that is
// recorded (`--record`) or that replays a recording runs whole frames of 1/60 s, as many as real time
// asks for, so that it plays frame for frame as a headless run of the same input does.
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

  // Told false when the window loses the focus and true when it comes back; every input has been
  // let go before a loss is told. Pauses the game until the in-play pause menu takes it over.
  std::function<void(bool focused)> onFocusChanged;
  // Before each frame runs, with the size of the window in pixels.
  std::function<void(platform::Vec2 windowSize)> beforeFrame;
  // After the world is drawn, to draw the user interface over it.
  std::function<void(platform::Painter&, platform::Vec2 windowSize)> drawOverlay;

 private:
  // Feeds the window's events for the next frame; returns false when the window closes.
  bool takeEvents(platform::sdl::SdlWindow& window, platform::sdl::SdlInput& input);
  bool takeEventsOfReplay();
  void focusLostWhileRecording(platform::sdl::SdlInput& input);
  bool replayOver() const;

  platform::Engine& engine_;
  const Options& options_;
  const platform::InputScript* replay_ = nullptr;
  int sink_ = 0;
};

}  // namespace app
