#include <SDL.h>

#include <string>

namespace platform::sdl {

// The user's data folder for Leapway, where records are kept (created by SDL if missing).
std::string userDataDir() {
  char* path = SDL_GetPrefPath("", "Leapway");
  if (!path) return {};
  std::string out(path);
  SDL_free(path);
  return out;
}

}  // namespace platform::sdl
