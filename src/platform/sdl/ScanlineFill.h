#pragma once
#include <cmath>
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
  void fill(const std::vector<Vec2>& outline, Span&& span);

 private:
  struct Edge {
    float top, bottom;  // y, top < bottom
    float xAtTop, slope;  // x at `top`, and dx/dy
  };

  bool prepare(const std::vector<Vec2>& outline, int& firstRow, int& endRow);
  void crossingsAt(float y);

  int width_ = 0, height_ = 0;
  std::vector<Edge> edges_;      // sorted by top
  std::vector<Edge> active_;
  std::vector<float> crossings_;
  std::size_t next_ = 0;         // the first edge of edges_ not yet active
};

template <class Span>
void ScanlineFill::fill(const std::vector<Vec2>& outline, Span&& span) {
  int row = 0, endRow = 0;
  if (!prepare(outline, row, endRow)) return;
  for (; row < endRow; ++row) {
    crossingsAt(static_cast<float>(row) + 0.5f);
    for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
      int x0 = static_cast<int>(std::ceil(crossings_[i] - 0.5f));
      int x1 = static_cast<int>(std::ceil(crossings_[i + 1] - 0.5f));
      if (x0 < 0) x0 = 0;
      if (x1 > width_) x1 = width_;
      if (x1 > x0) span(row, x0, x1);
    }
  }
}

}  // namespace platform::sdl
