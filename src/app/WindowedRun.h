#pragma once
#include <functional>
#include <string>

#include "app/Options.h"
#include "platform/Math.h"

namespace platform {
class Engine;
class Painter;
}  // namespace platform

namespace app {

// The desktop game: a window, real input, sound, and frames paced by the display.
class WindowedRun {
 public:
  WindowedRun(platform::Engine& engine, const Options& options);
  ~WindowedRun();
  WindowedRun(const WindowedRun&) = delete;
  WindowedRun& operator=(const WindowedRun&) = delete;

  // Plays until the window is closed or the game quits (0), or content fails on the way (2).
  // Throws ContentFailure for a broken start scene and std::runtime_error when no window opens.
  int run(const std::string& scene);

  // Told false when the window loses the focus and true when it comes back; every input has been
  // let go before a loss is told. Pauses the game until the in-play pause menu takes it over.
  std::function<void(bool focused)> onFocusChanged;
  // Before each frame runs, with the size of the window in pixels.
  std::function<void(platform::Vec2 windowSize)> beforeFrame;
  // After the world is drawn, to draw the user interface over it.
  std::function<void(platform::Painter&, platform::Vec2 windowSize)> drawOverlay;

 private:
  platform::Engine& engine_;
  const Options& options_;
  int sink_ = 0;
};

}  // namespace app
