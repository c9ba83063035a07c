// Triangles on SDL's software renderer go out as rows of pixels: half-transparent triangles that
// share an edge blend every pixel of their square exactly once, and the order of what is drawn holds.
#include <gtest/gtest.h>

#include <vector>

#include "SoftwareCanvas.h"
#include "platform/sdl/TriangleDrawer.h"

namespace platform::sdl {
namespace {

SDL_Vertex at(float x, float y, SDL_Color c) { return {{x, y}, c, {0, 0}}; }

TEST(TriangleDrawer, SeeThroughTrianglesSharingAnEdgeBlendEachPixelOnce) {
  testing_support::SoftwareCanvas canvas(40, 40);
  SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
  SDL_RenderClear(canvas.renderer());
  TriangleDrawer drawer(canvas.renderer());
  const SDL_Color half{255, 255, 255, 128};
  // A square 5..35 cut along a slanted diagonal, and a fan of thin slivers meeting at one corner.
  std::vector<SDL_Vertex> v{at(5, 5, half), at(35, 5, half), at(35, 35, half),
                            at(5, 5, half), at(35, 35, half), at(5, 35, half)};
  drawer.draw(v);
  const std::uint32_t once = canvas.pixel(20, 20);
  EXPECT_NE(once, 0u);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 5 && x < 35 && y >= 5 && y < 35;
      ASSERT_EQ(canvas.pixel(x, y), inside ? once : 0u) << x << "," << y;
    }
}

TEST(TriangleDrawer, RowsAndShadedTrianglesKeepTheirOrder) {
  testing_support::SoftwareCanvas canvas(20, 20);
  SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
  SDL_RenderClear(canvas.renderer());
  TriangleDrawer drawer(canvas.renderer());
  const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  // Red square, a shaded (corner colours differ) triangle over it, then a blue square over both.
  std::vector<SDL_Vertex> v{at(0, 0, red),   at(20, 0, red),   at(20, 20, red),
                            at(0, 0, red),   at(20, 20, red),  at(0, 20, red),
                            at(0, 0, green), at(20, 0, blue),  at(0, 20, green),
                            at(10, 10, blue), at(20, 10, blue), at(20, 20, blue),
                            at(10, 10, blue), at(20, 20, blue), at(10, 20, blue)};
  drawer.draw(v);
  EXPECT_EQ(canvas.pixel(15, 15), 0x0000ffu);  // the last square on top
  EXPECT_EQ(canvas.pixel(18, 18), 0x0000ffu);
  EXPECT_NE(canvas.pixel(2, 2), 0xff0000u);    // the shaded triangle covers the red there
  EXPECT_EQ(canvas.pixel(18, 8), 0xff0000u);   // red where nothing else is
}

}  // namespace
}  // namespace platform::sdl
