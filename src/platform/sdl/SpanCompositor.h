#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace platform::sdl {

// Puts together a frame for SDL's software renderer from rows of pixels (spans) of one colour each,
// given nearest first: what a nearer opaque span covers is never drawn, and the opaque rest is drawn
// by colour, a shape's rows under rows of the same place made one rectangle. The picture is the one
// drawing every span back to front would give, exactly:
//
// - An opaque span overwrites what was below it, so what it covers of a farther span is left out.
// - What is left of the opaque spans then covers no pixel twice, so their order no longer matters:
//   they go first, by colour. A blended span (not fully opaque) blends over the opaque spans below
//   it, which are all farther than it (what nearer ones cover of it is left out), so the blended
//   spans follow, back to front as given.
// - Triangles of several colours (from `triangles`) cover pixels no span knows of: a frame that has
//   any is drawn back to front as given instead, still without what nearer opaque spans cover.
//
// What is covered is kept a bit for each pixel, so asking costs a few machine words a span.
class SpanCompositor {
 public:
  SpanCompositor();

  // A new frame drawn into `width` x `height` pixels; rows and columns outside are left out.
  void begin(int width, int height);
  // The spans that follow, up to the next call, are of one shape of this colour.
  void beginShape(SDL_Color colour);
  // Pixels x0 <= x < x1 of row y.
  void span(int y, int x0, int x1);
  // Triangles of several colours, three vertices each, nearer than everything given after them.
  void triangles(const SDL_Vertex* vertices, int count);
  // Whether every pixel of the rectangle (or of the row's stretch) is covered by a nearer opaque span
  // already: what lies inside it would not show.
  bool covered(int x0, int y0, int x1, int y1) const;
  bool rowCovered(int y, int x0, int x1) const;

  // The frame in drawing order: stretches of rectangles of one colour (or of triangles), each blended
  // or not, into `rects` and `vertices`.
  struct Run {
    bool triangles = false;
    bool blended = false;
    int first = 0;
    int count = 0;
    SDL_Color colour{};
  };
  void finish(std::vector<SDL_FRect>& rects, std::vector<SDL_Vertex>& vertices, std::vector<Run>& runs);

 private:
  struct Span {
    int y, x0, x1;
  };
  struct Shape {
    std::uint32_t colour;
    bool triangles;
    int first, count;  // into spans_ or triangles_
  };

  static std::uint32_t pack(SDL_Color c) {
    return std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a;
  }
  static SDL_Color unpack(std::uint32_t c) {
    return {static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c)};
  }
  std::uint64_t* row(int y) { return bits_.data() + static_cast<std::size_t>(y) * words_; }
  const std::uint64_t* row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * words_; }
  // The first pixel from x (below `end`) whose bit is `set`, or `end`.
  int next(const std::uint64_t* bits, int x, int end, bool set) const;
  void cover(std::uint64_t* bits, int x0, int x1);
  // Rectangles of the shape's spans, rows under rows of the same place made one, appended to `out`.
  void rectsOf(const Shape& shape, std::vector<SDL_FRect>& out);
  std::uint32_t numberOf(std::uint32_t colour);
  void opaqueRects();
  void orderedRects(bool opaqueToo);

  int width_ = 0, height_ = 0;
  std::size_t words_ = 0;           // of a row's bits
  std::vector<std::uint64_t> bits_;  // a bit for each pixel covered by an opaque span
  // Every span kept (what no nearer opaque span covered) and every shape, nearest first.
  std::vector<Span> spans_;
  std::vector<Shape> shapes_;
  std::vector<SDL_Vertex> triangles_;
  int shape_ = -1;  // the shape being given
  bool anyTriangles_ = false;

  // The frame being put out.
  std::vector<SDL_FRect>* rects_ = nullptr;
  std::vector<Run>* runs_ = nullptr;
  std::vector<SDL_FRect> shapeRects_;
  // The opaque rectangles with the number of their colour, then put out by colour.
  struct Made {
    SDL_FRect rect;
    std::uint32_t colour;  // its number in the frame
  };
  std::vector<Made> made_;
  std::vector<std::uint32_t> colours_;   // the frame's colours by number
  std::vector<std::uint32_t> perColour_;  // rectangles of each, then where each colour's start
  std::array<std::int32_t, 4096> colourSlot_{};  // a small hash of colour to its number, + 1
  // The rectangles of the shape's row above that its next row may make taller, left to right, and
  // those of the row being put out: places in shapeRects_.
  std::vector<std::uint32_t> open_, opening_;
};

}  // namespace platform::sdl
