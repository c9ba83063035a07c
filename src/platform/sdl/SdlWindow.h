#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace platform {
class Log;
}

namespace platform::sdl {

// Which of SDL's renderers draws: `Auto` takes the accelerated one, unless its OpenGL is itself a
// software rasteriser (Mesa's llvmpipe, for example), which costs more than SDL's own software
// renderer for the game's flat shapes.
enum class RendererChoice { Auto, Software, Accelerated };

struct WindowSettings {
  std::string title = "Leapway";
  int width = 1280;
  int height = 720;
  // Offscreen pictures take SDL's software renderer: the same pixels on every machine.
  bool softwareOnly = false;
  RendererChoice renderer = RendererChoice::Auto;
};

// True for an OpenGL renderer string of a rasteriser that runs on the processor.
bool isSoftwareRasteriser(std::string_view glRenderer);

// The game's window and its renderer (see RendererChoice), with vsync where there is one. Throws
// std::runtime_error with SDL's reason when either fails.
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
  void open(const WindowSettings& settings, bool software);
  void close();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
};

}  // namespace platform::sdl
