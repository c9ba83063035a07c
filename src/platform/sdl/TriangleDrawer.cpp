/*
 * Draws a list of blended triangles in order, by a path chosen once from the renderer's name.
 * Outside the software renderer the whole list goes out in one call. There, one-colour triangles
 * wait as pixel rows and mixed ones as geometry; adding to either list first flushes the other, so
 * at most one is pending.
 */
#include "platform/sdl/TriangleDrawer.h"

#include <string_view>

#include "platform/sdl/WorldMesh.h"

namespace platform::sdl {

TriangleDrawer::TriangleDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  // A failed query or a null name leaves this false, so triangles go straight to
  // SDL_RenderGeometry.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
  fill_.clip(1 << 14, 1 << 14);  // the renderer clips to its target
}

void TriangleDrawer::draw(const std::vector<SDL_Vertex>& vertices) {
  if (vertices.size() < 3) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!software_) {
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    return;
  }
  // What is drawn keeps its order: a run of rows is drawn before the triangles after it, and so on.
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const SDL_Vertex &a = vertices[i], &b = vertices[i + 1], &c = vertices[i + 2];
    if (!sameColour(a.color, b.color) || !sameColour(a.color, c.color)) {
      flushRects();
      triangles_.insert(triangles_.end(), {a, b, c});
      continue;
    }
    // Skipped before any flush, so an invisible triangle does not split a pending batch.
    if (a.color.a == 0) continue;
    flushTriangles();
    // Must come before the new colour is stored: flushRects paints every waiting row with
    // rectsColour_.
    if (!rects_.empty() && !sameColour(rectsColour_, a.color)) flushRects();
    rectsColour_ = a.color;
    outline_.assign({{a.position.x, a.position.y}, {b.position.x, b.position.y}, {c.position.x, c.position.y}});
    fill_.fill(outline_, [&](int y, int x0, int x1) {
      // x1 is exclusive: a span from 3 to 7 gives a row 4 pixels wide.
      rects_.push_back({static_cast<float>(x0), static_cast<float>(y), static_cast<float>(x1 - x0), 1});
    });
  }
  flushRects();
  flushTriangles();
}

void TriangleDrawer::flushRects() {
  if (rects_.empty()) return;
  SDL_SetRenderDrawColor(renderer_, rectsColour_.r, rectsColour_.g, rectsColour_.b, rectsColour_.a);
  fillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
  rects_.clear();
}

void TriangleDrawer::flushTriangles() {
  if (triangles_.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, triangles_.data(), static_cast<int>(triangles_.size()), nullptr, 0);
  triangles_.clear();
}

}  // namespace platform::sdl
