#pragma once
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace platform::sdl {

// Fills closed outlines a pixel row at a time, the way SDL's software renderer would like to be asked:
// one span of whole pixels per row and crossing, whatever the outline's shape. A triangle costs that
// renderer its whole bounding box, so the long slivers of a triangulated hill cost it the screen
// many times over; a span costs what it covers. A pixel is inside when its centre is (even-odd rule), so
// two outlines that share an edge share no pixel and leave none out.
class ScanlineFill {
 public:
  // Rows and columns outside [0, width) x [0, height) are left out.
  void clip(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Calls span(y, x0, x1) for the pixels x0 <= x < x1 of row y inside `outline`.
  template <class Span>
  void fill(const std::vector<Vec2>& outline, Span&& span) {
    fill(outline, span, [](int) { return true; });
  }
  // The same for the rows for which wanted(y) is true; the others are not worked out.
  template <class Span, class Wanted>
  void fill(const std::vector<Vec2>& outline, Span&& span, Wanted&& wanted) {
    const std::vector<Vec2>* loops[] = {&outline};
    fillLoops(loops, span, wanted);
  }
  // Closed outlines together, by the even-odd rule: one inside another leaves a hole (an outline's band).
  template <class Span, class Wanted>
  void fillLoops(std::span<const std::vector<Vec2>* const> loops, Span&& span, Wanted&& wanted);

 private:
  struct Edge {
    float top, bottom;  // y, top < bottom
    float xAtTop, slope;  // x at `top`, and dx/dy
  };

  bool prepare(std::span<const std::vector<Vec2>* const> loops, int& firstRow, int& endRow);
  void crossingsAt(float y);

  int width_ = 0, height_ = 0;
  std::vector<Edge> edges_;            // sorted by top
  std::vector<std::uint32_t> active_;  // the edges crossing the row, as many as edges_ has room for
  std::vector<float> crossings_;       // theirs, left to right
  std::size_t actives_ = 0, crossingCount_ = 0;
  std::size_t next_ = 0;  // the first edge of edges_ not yet active
};

template <class Span, class Wanted>
void ScanlineFill::fillLoops(std::span<const std::vector<Vec2>* const> loops, Span&& span, Wanted&& wanted) {
  int row = 0, endRow = 0;
  if (!prepare(loops, row, endRow)) return;
  for (; row < endRow; ++row) {
    if (!wanted(row)) continue;
    crossingsAt(static_cast<float>(row) + 0.5f);
    for (std::size_t i = 0; i + 1 < crossingCount_; i += 2) {
      int x0 = static_cast<int>(std::ceil(crossings_[i] - 0.5f));
      int x1 = static_cast<int>(std::ceil(crossings_[i + 1] - 0.5f));
      if (x0 < 0) x0 = 0;
      if (x1 > width_) x1 = width_;
      if (x1 > x0) span(row, x0, x1);
    }
  }
}

}  // namespace platform::sdl
