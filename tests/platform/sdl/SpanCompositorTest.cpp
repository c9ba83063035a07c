// Putting a frame together nearest first, without what nearer opaque spans cover, gives the picture
// that drawing every span back to front gives: checked pixel by pixel against that, for random frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/SpanCompositor.h"

namespace platform::sdl {
namespace {

constexpr int kWidth = 150, kHeight = 40;  // rows wider than a machine word, and not a whole number of them

struct Span {
  int y, x0, x1;
};
struct Shape {
  SDL_Color colour;
  std::vector<Span> spans;  // top to bottom, left to right
};

// A pixel as the renderer would leave it: an opaque colour replaces it, a blended one mixes into it
// (any fixed mixing will do: only the order of what is drawn matters).
using Picture = std::vector<std::uint32_t>;
std::uint32_t drawnOver(std::uint32_t below, SDL_Color c) {
  const std::uint32_t mine = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  return c.a == 255 ? mine : (below * 31 + mine * 7 + c.a) % 1000003;
}

Picture backToFront(const std::vector<Shape>& nearestFirst) {
  Picture p(kWidth * kHeight, 0);
  for (auto shape = nearestFirst.rbegin(); shape != nearestFirst.rend(); ++shape)
    for (const Span& s : shape->spans)
      for (int x = std::max(s.x0, 0); x < std::min(s.x1, kWidth); ++x) p[s.y * kWidth + x] = drawnOver(p[s.y * kWidth + x], shape->colour);
  return p;
}

std::vector<Shape> randomFrame(std::mt19937& random) {
  std::uniform_int_distribution<int> coin(0, 3), x(-20, kWidth + 20), y(0, kHeight - 1), channel(0, 3);
  std::vector<Shape> shapes(std::uniform_int_distribution<int>(1, 30)(random));
  for (Shape& shape : shapes) {
    // Few colours, so that shapes of one colour meet; a quarter blended.
    shape.colour = {static_cast<Uint8>(channel(random) * 60), static_cast<Uint8>(channel(random) * 60), 90,
                    static_cast<Uint8>(coin(random) == 0 ? 128 : 255)};
    int top = y(random), bottom = std::min(kHeight, top + y(random) / 2 + 1);
    const int left = x(random), width = std::uniform_int_distribution<int>(1, 90)(random);
    for (int row = top; row < bottom; ++row) {
      const int lean = coin(random) == 0 ? row - top : 0;  // some rectangles, some slanted
      shape.spans.push_back({row, left + lean, left + lean + width});
      if (coin(random) == 0) shape.spans.push_back({row, left + lean + width + 5, left + lean + width + 12});
    }
  }
  return shapes;
}

TEST(SpanCompositor, AFrameLooksAsDrawingEverySpanBackToFront) {
  std::mt19937 random(7);
  SpanCompositor compositor;
  std::vector<SDL_FRect> rects;
  std::vector<SDL_Vertex> vertices;
  std::vector<SpanCompositor::Run> runs;
  for (int frame = 0; frame < 300; ++frame) {
    SCOPED_TRACE(frame);
    const std::vector<Shape> shapes = randomFrame(random);
    compositor.begin(kWidth, kHeight);
    for (const Shape& shape : shapes) {
      compositor.beginShape(shape.colour);
      for (const Span& s : shape.spans) compositor.span(s.y, s.x0, s.x1);
    }
    rects.clear();
    runs.clear();
    compositor.finish(rects, vertices, runs);

    Picture composed(kWidth * kHeight, 0), opaqueHits(kWidth * kHeight, 0);
    for (const auto& run : runs) {
      ASSERT_FALSE(run.triangles);
      EXPECT_EQ(run.blended, run.colour.a < 255);
      for (int i = run.first; i < run.first + run.count; ++i) {
        const SDL_FRect& r = rects[static_cast<std::size_t>(i)];
        for (int py = static_cast<int>(r.y); py < static_cast<int>(r.y + r.h); ++py)
          for (int px = static_cast<int>(r.x); px < static_cast<int>(r.x + r.w); ++px) {
            ASSERT_TRUE(px >= 0 && px < kWidth && py >= 0 && py < kHeight);
            composed[py * kWidth + px] = drawnOver(composed[py * kWidth + px], run.colour);
            if (!run.blended) ++opaqueHits[py * kWidth + px];
          }
      }
    }
    ASSERT_EQ(composed, backToFront(shapes));
    for (const std::uint32_t hits : opaqueHits) ASSERT_LE(hits, 1u) << "no pixel is filled twice by opaque rectangles";
    // What the frame covers: a row stretch is covered exactly when every pixel of it is opaque.
    for (int row = 0; row < kHeight; ++row) {
      int x0 = random() % kWidth, x1 = x0 + 1 + static_cast<int>(random() % 30);
      bool all = true;
      for (int px = x0; px < std::min(x1, kWidth); ++px) all = all && opaqueHits[row * kWidth + px] == 1;
      EXPECT_EQ(compositor.rowCovered(row, x0, x1), all) << "row " << row << " from " << x0 << " to " << x1;
    }
  }
}

// Triangles of several colours cover pixels no span knows of: everything is then put out back to front.
TEST(SpanCompositor, WithTrianglesTheFrameComesBackToFront) {
  SpanCompositor compositor;
  compositor.begin(kWidth, kHeight);
  compositor.beginShape({255, 0, 0, 255});
  compositor.span(1, 0, 10);
  const SDL_Vertex corners[3] = {{{0, 0}, {0, 255, 0, 255}, {}}, {{9, 0}, {0, 0, 255, 255}, {}}, {{0, 9}, {0, 255, 0, 255}, {}}};
  compositor.triangles(corners, 3);
  compositor.beginShape({0, 0, 255, 255});
  compositor.span(1, 5, 20);  // behind the red one: only 10 to 20 is left
  std::vector<SDL_FRect> rects;
  std::vector<SDL_Vertex> vertices;
  std::vector<SpanCompositor::Run> runs;
  compositor.finish(rects, vertices, runs);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].colour.b, 255);
  EXPECT_EQ(rects[static_cast<std::size_t>(runs[0].first)].x, 10);
  EXPECT_TRUE(runs[1].triangles);
  EXPECT_EQ(vertices.size(), 3u);
  EXPECT_EQ(runs[2].colour.r, 255);
}

}  // namespace
}  // namespace platform::sdl
