#pragma once
#include <cstddef>

namespace bench {

// The SDL drawing calls of a frame, recorded as the game makes them and played again without the game,
// so that a drawn frame can be set against what SDL alone takes to draw the same picture. The benchmark
// binary has its own entry points for the SDL calls the game draws with (SDL_RenderFillRectsF,
// SDL_RenderGeometry, SDL_RenderCopy, ...): they note each call while recording and pass it on to SDL.
// The textures a frame draws with are the game's own, so a frame is played again before the game goes
// on (and may let one go).
namespace sdlReplay {

// Starts noting calls (forgetting those noted before), or stops.
void record(bool on);
// Makes every call noted again, straight to SDL.
void play();
std::size_t callsNoted();

}  // namespace sdlReplay
}  // namespace bench
