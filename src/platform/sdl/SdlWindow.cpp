#include "platform/sdl/SdlWindow.h"

#include <filesystem>

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif
#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace platform::sdl {

namespace {

// Returns a copy, taken before any cleaning up, since further SDL calls may replace the message.
std::string sdlReason() {
  const char* error = SDL_GetError();
  return error && *error ? error : "no reason given";
}

}  // namespace

// Looks for the names anywhere in the string, with case counting, because drivers add details
// around them, as in "llvmpipe (LLVM ...)".
bool isSoftwareRasteriser(std::string_view glRenderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

namespace {

// The OpenGL renderer string behind an SDL renderer made on OpenGL, or nothing.
std::string glRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // rfind with position 0 tests the start of the name only, so "opengl" and "opengles2" both pass,
  // while "direct3d" or "software" gives an empty answer.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  // Fetched through SDL at run time, so nothing here links to OpenGL. It answers for the current
  // context, so the renderer must already exist.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// On Linux a graphics card shows as a device node; without one OpenGL can only run on the
// processor. Asking OpenGL which it is would load Mesa and LLVM (about 50 MB) for nothing.
bool noGraphicsDevice() {
#ifdef __linux__
  // With an error code exists() does not throw; a node that cannot be examined counts as absent.
  std::error_code error;
  for (const char* node : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"})
    if (std::filesystem::exists(node, error)) return false;
  return true;
#else
  return false;
#endif
}

}  // namespace

SdlWindow::SdlWindow(const WindowSettings& settings, Log& log) {
  // Keeps an older, unrelated message from being given as the reason for a failure here.
  SDL_ClearError();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error("the window cannot open: no video (" + sdlReason() + ")");
  // Only the automatic choice looks for a device: an explicit Accelerated is tried even without
  // one, though softwareOnly still overrules it.
  const bool noDevice = settings.renderer == RendererChoice::Auto && noGraphicsDevice();
  const bool software = settings.softwareOnly || settings.renderer == RendererChoice::Software || noDevice;
  open(settings, software);
  std::string why = noDevice ? " (no graphics card here: OpenGL would draw on the processor)" : "";
  if (!software && settings.renderer == RendererChoice::Auto) {
    // If open() had to fall back to SDL's software renderer, this is empty and the window is not
    // made a second time.
    const std::string gl = glRendererOf(renderer_);
    if (isSoftwareRasteriser(gl)) {
      // A window that had an OpenGL context is made anew for the software renderer.
      close();
      // close() leaves the video subsystem running, which this second open() needs.
      open(settings, true);
      why = " (OpenGL here is " + gl + ", dearer than SDL's software renderer)";
    }
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // Read from the renderer that was really made, since the fallback in open() does not ask for
  // vsync.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  log.info(fmt::format("Drawing with SDL's {} renderer on the {} video driver{}{}", info.name ? info.name : "unnamed",
                       SDL_GetCurrentVideoDriver(), vsync_ ? ", in step with the display" : "", why));
}

// Expects video to be started and both pointers to be null. If it throws, it has destroyed what it
// made and ended the video subsystem, so the caller has nothing to undo.
void SdlWindow::open(const WindowSettings& settings, bool software) {
  // A software picture needs no help from the graphics card to reach the window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
  // In a browser the page's style sizes the canvas and high-density screens get every pixel.
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    const std::string reason = sdlReason();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("the window cannot open (" + reason + ")");
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Reached both when software was chosen and when the accelerated renderer failed, so even an
  // explicit Accelerated can end up here.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string reason = sdlReason();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("nothing can be drawn in the window (" + reason + ")");
  }
}

// The renderer goes first, as it belongs to the window. The pointers are cleared because open()
// takes a renderer_ that is not null as one it has just made.
void SdlWindow::close() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

SdlWindow::~SdlWindow() {
  close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asks about the display the window is on now, so the answer can change when the window is moved
// to another one.
int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

Vec2 SdlWindow::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

#ifndef __EMSCRIPTEN__  // pictures are for the desktop program's screenshot runs
namespace {
std::string& bytesOf(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }

// An SDL stream that appends what is written to `out`: the picture is made in memory, then written.
SDL_RWops* pngInto(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) throw std::runtime_error("no memory for the picture (" + sdlReason() + ")");
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(bytesOf(self).size()); };
  // Only asking where the stream stands is answered: the picture is written front to back.
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? static_cast<Sint64>(bytesOf(self).size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) -> std::size_t {
    bytesOf(self).append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}
}  // namespace

void SdlWindow::savePng(const std::filesystem::path& file) const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
    throw std::runtime_error("the picture has no size (" + sdlReason() + ")");
  // Three bytes a pixel: the picture is opaque whatever the renderer keeps in its alpha.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!picture) throw std::runtime_error("no memory for the picture (" + sdlReason() + ")");
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, picture->pixels, picture->pitch) != 0) {
    const std::string reason = sdlReason();
    SDL_FreeSurface(picture);
    throw std::runtime_error("the picture cannot be read back (" + reason + ")");
  }
  std::string png;
  const int made = IMG_SavePNG_RW(picture, pngInto(png), 1);
  SDL_FreeSurface(picture);
  if (made != 0) throw OutputFailure(fmt::format("{} cannot be written ({})", file.string(), IMG_GetError()));
  // Written as every file of the game is: whole, or the old file stays.
  if (const std::string error = writeFileAtomically(file, png); !error.empty())
    throw OutputFailure(fmt::format("{} cannot be written: {}", file.string(), error));
}
#endif

}  // namespace platform::sdl
