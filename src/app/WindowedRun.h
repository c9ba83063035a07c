#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/Math.h"

namespace platform {
class Engine;
class Painter;
}  // namespace platform

namespace app {

// The game in a window: real input, sound, and the engine's frame followed by drawing. The desktop
// paces frames by the display (run); a browser calls frame() from the page's animation callback.
class WindowedRun {
 public:
  WindowedRun(platform::Engine& engine, const Options& options);
  ~WindowedRun();
  WindowedRun(const WindowedRun&) = delete;
  WindowedRun& operator=(const WindowedRun&) = delete;

  // Plays until the window is closed or the game quits (0), or content fails on the way (2).
  // Throws ContentFailure for a broken start scene and std::runtime_error when no window opens.
  int run(const std::string& scene);

  // The two halves of run() for a loop that someone else drives. open() throws as run() does;
  // frame() runs one frame without waiting and returns the exit status once the run is over.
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

  void pollEvents();
  void focusChanged(bool focused);

  platform::Engine& engine_;
  const Options& options_;
  int sink_ = 0;
  std::unique_ptr<Devices> devices_;
  std::optional<int> exitStatus_;
  bool focused_ = true;
};

}  // namespace app
