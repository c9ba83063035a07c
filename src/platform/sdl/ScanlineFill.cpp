/*
 * Turns an outline into sorted edges and finds where a row's centre line crosses them. prepare()
 * resets the state for one outline; fill() then calls crossingsAt() for each row downwards and
 * pairs the crossings into spans.
 */
#include "platform/sdl/ScanlineFill.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

bool ScanlineFill::prepare(const std::vector<Vec2>& outline, int& firstRow, int& endRow) {
  edges_.clear();
  active_.clear();
  next_ = 0;
  const std::size_t n = outline.size();
  if (n < 3) return false;
  float top = outline[0].y, bottom = top;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = outline[i], b = outline[(i + 1) % n];
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
    top = std::min(top, a.y);
    bottom = std::max(bottom, a.y);
    if (a.y == b.y) continue;  // a level edge crosses no row's centre line
    if (b.y < a.y) std::swap(a, b);
    edges_.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
  }
  std::sort(edges_.begin(), edges_.end(), [](const Edge& p, const Edge& q) { return p.top < q.top; });
  // Rows whose centre y + 0.5 lies in [top, bottom).
  firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
  // With top 2.2 and bottom 5.5 the rows are 2, 3 and 4: centre 5.5 is already outside.
  endRow = std::min(height_, static_cast<int>(std::ceil(bottom - 0.5f)));
  return firstRow < endRow;
}

// y must not fall between calls, since next_ only moves on and edges left behind are dropped.
void ScanlineFill::crossingsAt(float y) {
  while (next_ < edges_.size() && edges_[next_].top <= y) active_.push_back(edges_[next_++]);
  // With bottom excluded and top included, a corner where one edge ends and the next begins counts
  // once, which keeps the crossings in pairs.
  std::erase_if(active_, [y](const Edge& e) { return e.bottom <= y; });
  crossings_.clear();
  for (const Edge& e : active_)
    if (e.top <= y) crossings_.push_back(e.xAtTop + (y - e.top) * e.slope);
  std::sort(crossings_.begin(), crossings_.end());
}

}  // namespace platform::sdl
