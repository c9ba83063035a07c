#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/Math.h"

namespace platform {
class Log;
}

namespace platform::sdl {

struct WindowSettings {
  std::string title = "Leapway";
  int width = 1280;
  int height = 720;
  // Offscreen pictures take SDL's software renderer: the same pixels on every machine.
  bool softwareOnly = false;
};

// The game's window and its renderer: SDL's accelerated renderer with vsync where there is one,
// its software renderer otherwise. Throws std::runtime_error with SDL's reason when either fails.
class SdlWindow {
 public:
  SdlWindow(const WindowSettings& settings, Log& log);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool hasVsync() const { return vsync_; }
  // The display's refresh rate in Hz, 0 when SDL does not know it.
  int refreshRate() const;
  // Pixels drawn into, and the window's own size in the units of mouse and touch positions.
  Vec2 outputSize() const;
  Vec2 windowSize() const;
  void toggleFullscreen();
  // Writes what has been drawn since the last present as a PNG. The picture is written beside the
  // file and moved into place, so a failed write never leaves half a file. Throws std::runtime_error.
  void savePng(const std::filesystem::path& file) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
};

}  // namespace platform::sdl
