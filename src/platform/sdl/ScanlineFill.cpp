#include "platform/sdl/ScanlineFill.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {
// Small lists, nearly in order: an insertion sort beats std::sort's set-up.
template <class T, class Less>
void insertionSort(std::vector<T>& v, Less less) {
  for (std::size_t i = 1; i < v.size(); ++i)
    for (std::size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}
}  // namespace

bool ScanlineFill::prepare(std::span<const std::vector<Vec2>* const> loops, int& firstRow, int& endRow) {
  edges_.clear();
  actives_ = crossingCount_ = 0;
  next_ = 0;
  if (loops.empty() || loops.front()->size() < 3) return false;
  float top = loops.front()->front().y, bottom = top;
  for (const std::vector<Vec2>* loop : loops) {
    const std::vector<Vec2>& outline = *loop;
    const std::size_t n = outline.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
      Vec2 a = outline[i], b = outline[i + 1 == n ? 0 : i + 1];
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
      top = std::min(top, a.y);
      bottom = std::max(bottom, a.y);
      if (a.y == b.y) continue;  // a level edge crosses no row's centre line
      if (b.y < a.y) std::swap(a, b);
      edges_.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
    }
  }
  const auto byTop = [](const Edge& p, const Edge& q) { return p.top < q.top; };
  if (active_.size() < edges_.size()) {
    active_.resize(edges_.size());
    crossings_.resize(edges_.size());
  }
  if (edges_.size() <= 16) insertionSort(edges_, byTop);
  else std::sort(edges_.begin(), edges_.end(), byTop);  // the order of edges that start together matters not
  // Rows whose centre y + 0.5 lies in [top, bottom).
  firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
  endRow = std::min(height_, static_cast<int>(std::ceil(bottom - 0.5f)));
  return firstRow < endRow;
}

// An edge is active from the row at its top on (they come in that order) to the row before its bottom.
void ScanlineFill::crossingsAt(float y) {
  std::uint32_t* active = active_.data();
  while (next_ < edges_.size() && edges_[next_].top <= y) active[actives_++] = static_cast<std::uint32_t>(next_++);
  float* crossings = crossings_.data();
  std::size_t kept = 0, n = 0;
  for (std::size_t i = 0; i < actives_; ++i) {
    const Edge& e = edges_[active[i]];
    if (e.bottom <= y) continue;
    active[kept++] = active[i];
    // In order: insertion, as the few crossings of a row mostly come sorted.
    const float x = e.xAtTop + (y - e.top) * e.slope;
    std::size_t at = n++;
    for (; at > 0 && x < crossings[at - 1]; --at) crossings[at] = crossings[at - 1];
    crossings[at] = x;
  }
  actives_ = kept;
  crossingCount_ = n;
}

}  // namespace platform::sdl
