#pragma once
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/ScanlineFill.h"

namespace platform::sdl {

// SDL_RenderFillRectsF copies the rectangles it is given to the stack up to 128 bytes, to the heap
// beyond: handed over seven at a time, a frame's thousands of pixel rows allocate nothing.
inline int fillRects(SDL_Renderer* renderer, const SDL_FRect* rects, int count) {
  constexpr int kOnTheStack = 7;
  int failed = 0;
  for (int first = 0; first < count; first += kOnTheStack)
    failed |= SDL_RenderFillRectsF(renderer, rects + first, std::min(kOnTheStack, count - first));
  return failed;
}

// Draws blended triangles on an SDL renderer. SDL's software renderer blends every triangle through
// a surface of its own, made and freed each time and as large as the triangle's bounding box: there
// a triangle of one colour is filled a pixel row at a time instead (ScanlineFill), which blends in
// place, costs what it covers and allocates nothing. Other renderers get the triangles as they are.
class TriangleDrawer {
 public:
  explicit TriangleDrawer(SDL_Renderer* renderer);

  // Three vertices a triangle, drawn in order with SDL_BLENDMODE_BLEND.
  void draw(const std::vector<SDL_Vertex>& vertices);
  bool software() const { return software_; }

 private:
  void flushRects();
  void flushTriangles();

  SDL_Renderer* renderer_;
  bool software_;
  ScanlineFill fill_;
  std::vector<Vec2> outline_;
  std::vector<SDL_FRect> rects_;  // rows of the colour below, not drawn yet
  SDL_Color rectsColour_{};
  std::vector<SDL_Vertex> triangles_;  // triangles of several colours, not drawn yet
};

}  // namespace platform::sdl
