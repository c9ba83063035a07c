/*
 * Cuts the rows of a frame's shapes down to the pixels still visible and turns them into few
 * rectangles, sorted into runs of one colour for drawing. Shapes must arrive nearest first: one
 * bit per pixel records what opaque spans have taken, and later spans keep only the gaps. A frame
 * goes through begin, then beginShape with its span calls, or triangles, and last finish.
 * Triangles are neither clipped nor recorded as cover, so a frame holding them is drawn strictly
 * back to front.
 */
#include "platform/sdl/SpanCompositor.h"

#include <algorithm>
#include <bit>

namespace platform::sdl {

namespace {
constexpr std::size_t kRoomForSpans = 1 << 15;
constexpr std::size_t kRoomForShapes = 1 << 13;
bool opaque(std::uint32_t colour) { return (colour & 0xff) == 0xff; }
}  // namespace

SpanCompositor::SpanCompositor() {
  spans_.reserve(kRoomForSpans);
  shapes_.reserve(kRoomForShapes);
  shapeRects_.reserve(4096);
  made_.reserve(kRoomForSpans);
  colours_.reserve(colourSlot_.size());
  perColour_.reserve(colourSlot_.size());
  open_.reserve(1024);
  opening_.reserve(1024);
}

void SpanCompositor::begin(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounded up so that each row starts on a word of its own: a width of 1281 takes 21 words, 1280
  // takes 20.
  words_ = (static_cast<std::size_t>(width_) + 63) / 64;
  bits_.assign(words_ * static_cast<std::size_t>(height_), 0);
  spans_.clear();
  shapes_.clear();
  triangles_.clear();
  shape_ = -1;
  anyTriangles_ = false;
}

void SpanCompositor::beginShape(SDL_Color colour) {
  shape_ = static_cast<int>(shapes_.size());
  // The shape's spans follow one another in `spans_` from this index; span() raises the count.
  shapes_.push_back({pack(colour), false, static_cast<int>(spans_.size()), 0});
}

void SpanCompositor::triangles(const SDL_Vertex* vertices, int count) {
  if (count < 3) return;
  anyTriangles_ = true;
  shapes_.push_back({0, true, static_cast<int>(triangles_.size()), count});
  triangles_.insert(triangles_.end(), vertices, vertices + count);
  // Ends the current shape, so spans are ignored until beginShape is called again.
  shape_ = -1;
}

// The first pixel in [x, end) whose bit is set, or clear when `set` is false; `end` when there is
// none. Clear bits are sought as set bits of the inverted word, 64 pixels at a time.
int SpanCompositor::next(const std::uint64_t* bits, int x, int end, bool set) const {
  while (x < end) {
    const auto w = static_cast<std::size_t>(x) >> 6;
    std::uint64_t word = set ? bits[w] : ~bits[w];
    // Drops the pixels left of x: for x = 70, the low six bits of word 1.
    word &= ~std::uint64_t{0} << (x & 63);
    // The bit found may lie past `end`, hence the min.
    if (word) return std::min(static_cast<int>(w << 6) + std::countr_zero(word), end);
    x = static_cast<int>((w + 1) << 6);
  }
  return end;
}

// Needs x0 < x1. Within one word both masks apply: for [3, 7), bits 3 and up meet bits 0 to 6,
// leaving 3 to 6.
void SpanCompositor::cover(std::uint64_t* bits, int x0, int x1) {
  const auto w0 = static_cast<std::size_t>(x0) >> 6, w1 = static_cast<std::size_t>(x1 - 1) >> 6;
  const std::uint64_t first = ~std::uint64_t{0} << (x0 & 63);
  const std::uint64_t last = ~std::uint64_t{0} >> (63 - ((x1 - 1) & 63));
  if (w0 == w1) {
    bits[w0] |= first & last;
    return;
  }
  bits[w0] |= first;
  for (std::size_t w = w0 + 1; w < w1; ++w) bits[w] = ~std::uint64_t{0};
  bits[w1] |= last;
}

// Keeps what no nearer opaque span covers of [x0, x1) in row y; an opaque shape's part also covers it.
void SpanCompositor::span(int y, int x0, int x1) {
  if (shape_ < 0 || y < 0 || y >= height_) return;
  Shape& shape = shapes_[static_cast<std::size_t>(shape_)];
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x1 <= x0 || (shape.colour & 0xff) == 0) return;
  std::uint64_t* bits = row(y);
  const bool covers = opaque(shape.colour);
  for (int x = x0; x < x1;) {
    // With 20 to 29 already covered, [10, 50) is kept as [10, 20) and [30, 50).
    const int start = next(bits, x, x1, false);
    if (start >= x1) break;
    const int end = next(bits, start, x1, true);
    spans_.push_back({y, start, end});
    ++shape.count;
    // Blended spans leave the bits alone, as what lies behind them still shows.
    if (covers) cover(bits, start, end);
    x = end;
  }
}

bool SpanCompositor::covered(int x0, int y0, int x1, int y1) const {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, height_);
  for (int y = y0; y < y1; ++y)
    if (!rowCovered(y, x0, x1)) return false;
  return true;
}

bool SpanCompositor::rowCovered(int y, int x0, int x1) const {
  // Rows and columns outside the picture count as covered, since nothing drawn there would be
  // seen.
  if (y < 0 || y >= height_) return true;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  return x1 <= x0 || next(row(y), x0, x1, false) >= x1;
}

// Joins spans of equal position and width in successive rows: [10, 20) in rows 5, 6 and 7 becomes
// one rectangle of height 3. `open_` holds the rectangles that reached the row above, `opening_`
// those that reach this one, both as indices into `out`.
void SpanCompositor::rectsOf(const Shape& shape, std::vector<SDL_FRect>& out) {
  out.clear();
  open_.clear();
  opening_.clear();
  int rowY = -2;
  std::size_t o = 0;
  for (int i = shape.first; i < shape.first + shape.count; ++i) {
    const Span& s = spans_[static_cast<std::size_t>(i)];
    if (s.y != rowY) {
      open_.swap(opening_);
      opening_.clear();
      if (s.y != rowY + 1) open_.clear();  // a shape's rows come top to bottom; a gap ends every rectangle
      rowY = s.y;
      o = 0;
    }
    const auto x = static_cast<float>(s.x0), w = static_cast<float>(s.x1 - s.x0);
    while (o < open_.size() && out[open_[o]].x < x) ++o;
    // Exact float comparison works here because both sides come from whole pixel numbers.
    if (o < open_.size() && out[open_[o]].x == x && out[open_[o]].w == w) {
      out[open_[o]].h += 1;
      opening_.push_back(open_[o++]);
      continue;
    }
    out.push_back({x, static_cast<float>(s.y), w, 1});
    opening_.push_back(static_cast<std::uint32_t>(out.size() - 1));
  }
}

// The colours of a frame are numbered as they come; past what the table holds, one by one.
std::uint32_t SpanCompositor::numberOf(std::uint32_t colour) {
  // Filling stops at three quarters, so probing meets an empty slot and ends. Slots hold the
  // colour's number plus one, leaving 0 for empty.
  if (colours_.size() * 4 < colourSlot_.size() * 3) {
    for (std::size_t h = (colour * 2654435761u) >> 20;; h = (h + 1) % colourSlot_.size()) {  // 12 bits
      const std::int32_t slot = colourSlot_[h];
      if (slot == 0) {
        colours_.push_back(colour);
        colourSlot_[h] = static_cast<std::int32_t>(colours_.size());
        return static_cast<std::uint32_t>(colours_.size() - 1);
      }
      if (colours_[static_cast<std::size_t>(slot - 1)] == colour) return static_cast<std::uint32_t>(slot - 1);
    }
  }
  const auto known = std::find(colours_.begin(), colours_.end(), colour);
  if (known != colours_.end()) return static_cast<std::uint32_t>(known - colours_.begin());
  colours_.push_back(colour);
  return static_cast<std::uint32_t>(colours_.size() - 1);
}

// Every opaque shape's rectangles, then each colour's together, in the order they were made.
void SpanCompositor::opaqueRects() {
  made_.clear();
  colours_.clear();
  colourSlot_.fill(0);
  for (const Shape& shape : shapes_) {
    if (shape.triangles || !opaque(shape.colour) || shape.count == 0) continue;
    rectsOf(shape, shapeRects_);
    const std::uint32_t colour = numberOf(shape.colour);
    for (const SDL_FRect& r : shapeRects_) made_.push_back({r, colour});
  }
  perColour_.assign(colours_.size(), 0);
  for (const Made& m : made_) ++perColour_[m.colour];
  const std::size_t first = rects_->size();
  std::uint32_t at = 0;
  for (std::size_t c = 0; c < colours_.size(); ++c) {
    runs_->push_back({false, false, static_cast<int>(first + at), static_cast<int>(perColour_[c]), unpack(colours_[c])});
    const std::uint32_t count = perColour_[c];
    // The count becomes the colour's next free place: counts 3 and 2 turn into starts 0 and 3.
    perColour_[c] = at;
    at += count;
  }
  rects_->resize(first + made_.size());
  for (const Made& m : made_) (*rects_)[first + perColour_[m.colour]++] = m.rect;
}

// The shapes back to front: the blended ones only, or every one. Shapes of one colour after one
// another share a stretch.
void SpanCompositor::orderedRects(bool opaqueToo) {
  for (auto shape = shapes_.rbegin(); shape != shapes_.rend(); ++shape) {
    if (shape->triangles) {
      runs_->push_back({true, true, shape->first, shape->count, {}});
      continue;
    }
    const bool blended = !opaque(shape->colour);
    if ((!blended && !opaqueToo) || shape->count == 0) continue;
    Run* run = runs_->empty() ? nullptr : &runs_->back();
    // Only the latest run can grow, which keeps its rectangles side by side in the list.
    if (!run || run->triangles || run->blended != blended || pack(run->colour) != shape->colour) {
      runs_->push_back({false, blended, static_cast<int>(rects_->size()), 0, unpack(shape->colour)});
      run = &runs_->back();
    }
    rectsOf(*shape, shapeRects_);
    rects_->insert(rects_->end(), shapeRects_.begin(), shapeRects_.end());
    run->count += static_cast<int>(shapeRects_.size());
  }
}

void SpanCompositor::finish(std::vector<SDL_FRect>& rects, std::vector<SDL_Vertex>& vertices, std::vector<Run>& runs) {
  rects_ = &rects;
  runs_ = &runs;
  // Opaque shapes cannot be moved ahead of triangles, which may lie behind or in front of them.
  if (anyTriangles_) {
    orderedRects(true);
  } else {
    opaqueRects();
    orderedRects(false);
  }
  // Triangles go out in the order of their runs.
  vertices.clear();
  for (Run& run : runs)
    if (run.triangles) {
      // `first` still points into `triangles_`, filled nearest first. With batches of 3 and then 6
      // vertices, the second goes out at 0 and the first at 6.
      const int from = run.first;
      run.first = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), triangles_.begin() + from, triangles_.begin() + from + run.count);
    }
  rects_ = nullptr;
  runs_ = nullptr;
}

}  // namespace platform::sdl
