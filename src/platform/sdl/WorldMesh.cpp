#include "platform/sdl/WorldMesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/Polygon.h"
#include "platform/animation/SkeletonData.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkyGradient.h"
#include "platform/render/SpriteRenderer.h"

namespace platform::sdl {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The backdrop of a scene without a sky: dark enough for menus, distinct from the bars.
constexpr Color kBackdrop{0.11f, 0.13f, 0.20f, 1};
// Outline corners sharper than this are cut short rather than drawn as long spikes.
constexpr float kMiterLimit = 4;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// `value` as a whole number from `low` to `high`, clamped while still a float: a radius scaled past any
// screen (or not a number) has no int to become.
int clampedCount(float value, int low, int high) {
  if (!(value > static_cast<float>(low))) return low;
  if (value >= static_cast<float>(high)) return high;
  return static_cast<int>(value);
}

// Enough segments that a curve of this radius in pixels looks round, few for specks of dust.
int segmentsFor(float radiusPixels) { return clampedCount(radiusPixels * 0.5f + 8, 8, animation::kCircleSegments); }

int cornerSegmentsFor(float radiusPixels) { return clampedCount(radiusPixels / 3 + 2, 2, 12); }

float length(Vec2 v) { return std::hypot(v.x, v.y); }

Vec2 unitNormal(Vec2 from, Vec2 to) {
  const Vec2 d{to.x - from.x, to.y - from.y};
  const float l = length(d);
  return l > 0 ? Vec2{-d.y / l, d.x / l} : Vec2{};
}

// Points around an ellipse, counter-clockwise, rotating one step at a time instead of calling the
// trigonometric functions for every point.
template <class Emit>
void aroundEllipse(int segments, float startAngle, float sweep, bool includeEnd, Emit&& emit) {
  const float step = sweep / static_cast<float>(segments);
  const float cs = std::cos(step), sn = std::sin(step);
  float x = std::cos(startAngle), y = std::sin(startAngle);
  const int count = includeEnd ? segments + 1 : segments;
  for (int i = 0; i < count; ++i) {
    emit(x, y);
    const float nx = x * cs - y * sn;
    y = x * sn + y * cs;
    x = nx;
  }
}

}  // namespace

SDL_Color toSdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

WorldMesh::WorldMesh(Log& log) : log_(log) {}

void WorldMesh::begin(const WorldView& view) {
  view_ = view;
  const float ppu = view.pixelsPerUnit();
  const float cx = static_cast<float>(view.viewport.x) + static_cast<float>(view.viewport.w) * 0.5f;
  const float cy = static_cast<float>(view.viewport.y) + static_cast<float>(view.viewport.h) * 0.5f;
  worldToPixels_ = {ppu, 0, 0, -ppu, cx - view.centre.x * ppu, cy + view.centre.y * ppu};
  vertices_.clear();
  rects_.clear();
  runs_.clear();
  scanline_.clip(view.viewport.x + view.viewport.w, view.viewport.y + view.viewport.h);
  if (software_) compositor_.begin(view.viewport.x + view.viewport.w, view.viewport.y + view.viewport.h);
}

void WorldMesh::finish() {
  if (!software_) return;
  const PixelRect& v = view_.viewport;
  coversView_ = compositor_.covered(v.x, v.y, v.x + v.w, v.y + v.h);
  composed_.clear();
  compositor_.finish(rects_, vertices_, composed_);
  for (const SpanCompositor::Run& r : composed_)
    runs_.push_back({r.triangles ? Run::Kind::Triangles : Run::Kind::Rects, r.blended, r.first, r.count, r.colour});
}

void WorldMesh::triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  if (software_) {
    const auto onPixels = [](SDL_Vertex v) {
      v.position = {std::round(v.position.x), std::round(v.position.y)};
      return v;
    };
    if (sameColour(a.color, b.color) && sameColour(a.color, c.color)) {
      // SDL's software renderer blends a triangle through a surface of its own, made and freed for
      // every triangle: rows of pixels blend in place. Each triangle's rows are its own (pixel centres
      // inside), so the triangles of one shape neither overlap nor leave gaps.
      const SDL_Vertex pa = onPixels(a), pb = onPixels(b), pc = onPixels(c);
      triangleOutline_.assign({{pa.position.x, pa.position.y}, {pb.position.x, pb.position.y}, {pc.position.x, pc.position.y}});
      fillSpans(triangleOutline_, a.color);
      return;
    }
    const SDL_Vertex corners[3] = {onPixels(a), onPixels(b), onPixels(c)};
    compositor_.triangles(corners, 3);
    return;
  }
  // Opaque triangles unblended, which costs a renderer on the processor (Mesa's llvmpipe) much less:
  // a batch ends only where blending starts or stops.
  const bool blended = a.color.a < 255 || b.color.a < 255 || c.color.a < 255;
  if (runs_.empty() || runs_.back().blended != blended)
    runs_.push_back({Run::Kind::Triangles, blended, static_cast<int>(vertices_.size()), 0, {}});
  runs_.back().count += 3;
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void WorldMesh::triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color color) {
  triangle({{a.x, a.y}, color, {0, 0}}, {{b.x, b.y}, color, {0, 0}}, {{c.x, c.y}, color, {0, 0}});
}

// A rectangle of whole pixels: rows for the software renderer, two triangles for the others.
void WorldMesh::rect(const SDL_FRect& r, SDL_Color color) {
  if (software_) return fillRect(r, color);
  const Vec2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
  triangle(a, b, c, color);
  triangle(a, c, d, color);
}

void WorldMesh::fillRect(const SDL_FRect& r, SDL_Color color) {
  const int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.x + r.w);
  const int y0 = static_cast<int>(r.y), y1 = static_cast<int>(r.y + r.h);
  if (compositor_.covered(x0, y0, x1, y1)) return;
  compositor_.beginShape(color);
  for (int y = y0; y < y1; ++y) compositor_.span(y, x0, x1);
}

void WorldMesh::fillSpans(const std::vector<Vec2>& outline, SDL_Color color) {
  const std::vector<Vec2>* loops[] = {&outline};
  fillLoops(loops, color);
}

void WorldMesh::fillLoops(std::span<const std::vector<Vec2>* const> loops, SDL_Color color) {
  if (loops.empty() || loops.front()->empty() || color.a == 0) return;
  float minX = loops.front()->front().x, maxX = minX, minY = loops.front()->front().y, maxY = minY;
  for (const std::vector<Vec2>* loop : loops)
    for (const Vec2 p : *loop) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  // The pixels whose centres it may hold; none of them showing, the shape is not worked out at all.
  const auto pixel = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f) - 0.5f)); };
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
  const int left = pixel(minX), right = pixel(maxX) + 1;
  if (compositor_.covered(left, pixel(minY), right, pixel(maxY) + 1)) return;
  compositor_.beginShape(color);
  // Rows that nearer opaque shapes cover are not worked out.
  scanline_.fillLoops(
      loops, [&](int y, int x0, int x1) { compositor_.span(y, x0, x1); },
      [&](int y) { return !compositor_.rowCovered(y, left, right); });
}

void WorldMesh::sky(const SkyGradient* sky) {
  const PixelRect& v = view_.viewport;
  const Color top = sky ? sky->top : kBackdrop, bottom = sky ? sky->bottom : kBackdrop;
  // A row at a time, rows of the same colour together: a gradient of two triangles would be
  // smoother to write but costs SDL's software renderer more than the rest of the frame.
  int from = v.y;
  SDL_Color colour{};
  for (int y = v.y; y <= v.y + v.h; ++y) {
    SDL_Color here{};
    if (y < v.y + v.h) {
      const float t = (static_cast<float>(y - v.y) + 0.5f) / static_cast<float>(v.h);
      here = toSdlColor({top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                         top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t});
    }
    const bool same = sameColour(here, colour);
    if (y > v.y && (!same || y == v.y + v.h))
      rect({static_cast<float>(v.x), static_cast<float>(from), static_cast<float>(v.w), static_cast<float>(y - from)},
           colour);
    if (y == v.y || !same) {
      from = y;
      colour = here;
    }
  }
}

void WorldMesh::reportOnce(const SpriteRenderer& sprite, const std::string& problem) {
  if (!reported_.insert(&sprite).second) return;
  log_.error(fmt::format("SpriteRenderer on \"{}\" is not drawn: {}", sprite.gameObject().path(), problem));
}

void WorldMesh::prepare(const SpriteRenderer& sprite) {
  if (sprite.shape == "polygon") polygonFill(sprite);
}

const WorldMesh::PolygonFill& WorldMesh::polygonFill(const SpriteRenderer& sprite) {
  PolygonFill& fill = polygons_[&sprite];
  if (fill.made && fill.points == sprite.points) return fill;
  // Made again only when the points change: ear clipping is too dear to repeat every frame.
  fill.made = true;
  fill.points = sprite.points;
  std::vector<Vec2> outline;
  outline.reserve(sprite.points.size());
  for (const Vec3& p : sprite.points) outline.push_back({p.x, p.y});
  fill.triangles.clear();
  if (auto problem = animation::outlineProblem(outline)) {
    reportOnce(sprite, "its polygon " + *problem);
    return fill;
  }
  fill.triangles = animation::triangulate(outline);
  return fill;
}

bool WorldMesh::buildOutline(const SpriteRenderer& s) {
  outline_.clear();
  const float w = s.size.x, h = s.size.y;
  const float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
  const Vec3 scale = s.gameObject().lossyScale();
  const float pixelScale = view_.pixelsPerUnit() * std::max(std::abs(scale.x), std::abs(scale.y));
  if (s.shape == "box") {
    outline_.insert(outline_.end(), {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}});
  } else if (s.shape == "roundedBox") {
    const float r = std::clamp(s.cornerRadius, 0.0f, std::min(std::abs(w), std::abs(h)) * 0.5f);
    const int k = cornerSegmentsFor(r * pixelScale);
    const Vec2 centres[4] = {{x0 + w - r, y0 + r}, {x0 + w - r, y0 + h - r}, {x0 + r, y0 + h - r}, {x0 + r, y0 + r}};
    for (int corner = 0; corner < 4; ++corner) {
      const Vec2 c = centres[corner];
      aroundEllipse(k, -kPi / 2 + static_cast<float>(corner) * kPi / 2, kPi / 2, true,
                    [&](float x, float y) { outline_.push_back({c.x + x * r, c.y + y * r}); });
    }
  } else if (s.shape == "circle") {
    const Vec2 c{x0 + w * 0.5f, y0 + h * 0.5f};
    const float rx = w * 0.5f, ry = h * 0.5f;
    aroundEllipse(segmentsFor(std::max(std::abs(rx), std::abs(ry)) * pixelScale), 0, 2 * kPi, false,
                  [&](float x, float y) { outline_.push_back({c.x + x * rx, c.y + y * ry}); });
  } else if (s.shape == "polygon") {
    for (const Vec3& p : s.points) outline_.push_back({p.x, p.y});
  } else {
    reportOnce(s, fmt::format("its shape is \"{}\", expected \"box\", \"roundedBox\", \"circle\" or \"polygon\"", s.shape));
    return false;
  }
  return true;
}

void WorldMesh::toPixelPath(const animation::BoneTransform& toPixels) {
  path_.clear();
  for (Vec2 p : outline_) path_.push_back(toPixels.apply(p));
}

// Fills a convex outline with a zigzag strip running from one end of its longer side to the other,
// so every triangle spans a narrow slice: software rasterisers pay for a triangle's bounding box,
// and a fan from one corner of a long strip would cover the whole strip again and again.
void WorldMesh::fillConvex(SDL_Color color) {
  const std::size_t n = path_.size();
  if (n < 3) return;
  float minX = path_[0].x, maxX = minX, minY = path_[0].y, maxY = minY;
  for (Vec2 p : path_) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const bool wide = maxX - minX >= maxY - minY;
  std::size_t start = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (wide ? path_[i].x > path_[start].x : path_[i].y > path_[start].y) start = i;
  std::size_t forward = (start + 1) % n, backward = (start + n - 1) % n;
  std::size_t last = start;
  bool stepForward = true;
  for (std::size_t made = 0; made + 2 < n; ++made) {
    triangle(path_[last], path_[forward], path_[backward], color);
    if (stepForward) {
      last = forward;
      forward = (forward + 1) % n;
    } else {
      last = backward;
      backward = (backward + n - 1) % n;
    }
    stepForward = !stepForward;
  }
}

// A shape that fades out towards its edge: solid from `centre` to `solidPart` of the way out, then
// blending to clear at the edge. The path must be star-shaped around the centre, as a circle is.
void WorldMesh::fillSoft(Vec2 centre, float solidPart, SDL_Color color) {
  const std::size_t n = path_.size();
  if (n < 3) return;
  const SDL_Color clear{color.r, color.g, color.b, 0};
  if (software_) return fillSoftInBands(centre, solidPart, color);
  auto inner = [&](std::size_t i) {
    return Vec2{centre.x + (path_[i].x - centre.x) * solidPart, centre.y + (path_[i].y - centre.y) * solidPart};
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const Vec2 a = inner(i), b = inner(j);
    if (solidPart > 0) triangle(centre, a, b, color);
    const SDL_Vertex ia{{a.x, a.y}, color, {0, 0}}, ib{{b.x, b.y}, color, {0, 0}};
    const SDL_Vertex oa{{path_[i].x, path_[i].y}, clear, {0, 0}}, ob{{path_[j].x, path_[j].y}, clear, {0, 0}};
    triangle(ia, oa, ob);
    triangle(ia, ob, ib);
  }
}

// For SDL's software renderer, which blends a triangle whose corners differ in colour through a
// surface made for it alone: the fade as a few rings, each of one colour, that are filled in rows.
void WorldMesh::fillSoftInBands(Vec2 centre, float solidPart, SDL_Color color) {
  constexpr int kBands = 4;
  const std::size_t n = path_.size();
  auto at = [&](std::size_t i, float part) {
    return Vec2{centre.x + (path_[i].x - centre.x) * part, centre.y + (path_[i].y - centre.y) * part};
  };
  for (int band = -1; band < kBands; ++band) {
    const float from = band < 0 ? 0 : solidPart + (1 - solidPart) * static_cast<float>(band) / kBands;
    const float to = band < 0 ? solidPart : solidPart + (1 - solidPart) * static_cast<float>(band + 1) / kBands;
    const float fade = band < 0 ? 1 : 1 - (static_cast<float>(band) + 0.5f) / kBands;
    const SDL_Color c{color.r, color.g, color.b, static_cast<Uint8>(std::lround(color.a * fade))};
    if (to <= from || c.a == 0) continue;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      if (from <= 0) {
        triangle(centre, at(i, to), at(j, to), c);
        continue;
      }
      triangle(at(i, from), at(i, to), at(j, to), c);
      triangle(at(i, from), at(j, to), at(j, from), c);
    }
  }
}

void WorldMesh::fillIndexed(const std::vector<std::uint16_t>& triangles, SDL_Color color) {
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    triangle(path_[triangles[i]], path_[triangles[i + 1]], path_[triangles[i + 2]], color);
}

// A band of `width` pixels centred on the closed path, with mitred corners.
void WorldMesh::stroke(float width, SDL_Color color) {
  // Repeated points would give edges without a direction. The path is kept as it is for the fill.
  std::vector<Vec2>& path = strokePath_;
  path.clear();
  for (Vec2 p : path_)
    if (path.empty() || length({p.x - path.back().x, p.y - path.back().y}) > 0.01f) path.push_back(p);
  std::size_t n = path.size();
  while (n > 1 && length({path[0].x - path[n - 1].x, path[0].y - path[n - 1].y}) <= 0.01f) --n;
  if (n < 2) return;
  path.resize(n);
  const float half = width * 0.5f;
  miters_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = path[(i + n - 1) % n], here = path[i], next = path[(i + 1) % n];
    const Vec2 n0 = unitNormal(prev, here), n1 = unitNormal(here, next);
    Vec2 m{n0.x + n1.x, n0.y + n1.y};
    const float l = length(m);
    m = l > 1e-4f ? Vec2{m.x / l, m.y / l} : n0;
    const float along = std::max(m.x * n0.x + m.y * n0.y, 1.0f / kMiterLimit);
    miters_[i] = {m.x * half / along, m.y * half / along};
  }
  if (software_ && strokeAsBand(color)) return;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const Vec2 aOut{path[i].x + miters_[i].x, path[i].y + miters_[i].y};
    const Vec2 aIn{path[i].x - miters_[i].x, path[i].y - miters_[i].y};
    const Vec2 bOut{path[j].x + miters_[j].x, path[j].y + miters_[j].y};
    const Vec2 bIn{path[j].x - miters_[j].x, path[j].y - miters_[j].y};
    if (software_) {
      quad_.assign({aOut, bOut, bIn, aIn});
      fillSpans(quad_, color);
      continue;
    }
    triangle(aOut, bOut, bIn, color);
    triangle(aOut, bIn, aIn, color);
  }
}

namespace {
// The sign of the outline's turns: +1 or -1 when it always turns the same way (convex), else 0.
int turning(const std::vector<Vec2>& loop) {
  int sign = 0;
  const std::size_t n = loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = loop[i], b = loop[(i + 1) % n], c = loop[(i + 2) % n];
    const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s == 0) continue;
    if (sign != 0 && s != sign) return 0;
    sign = s;
  }
  return sign;
}
}  // namespace

// The outline of a convex shape (a circle, a rounded box) as one band between its outer and inner
// edges, rather than a quadrilateral for each of its segments: the same pixels, as the quadrilaterals
// meet edge to edge and the inner edge, turning the same way, crosses itself nowhere. False (nothing
// drawn) for any other.
bool WorldMesh::strokeAsBand(SDL_Color color) {
  const std::vector<Vec2>& path = strokePath_;
  const int turns = turning(path);
  if (turns == 0 || path.size() < 3) return false;
  bandOuter_.clear();
  bandInner_.clear();
  for (std::size_t i = 0; i < path.size(); ++i) {
    bandOuter_.push_back({path[i].x + miters_[i].x, path[i].y + miters_[i].y});
    bandInner_.push_back({path[i].x - miters_[i].x, path[i].y - miters_[i].y});
  }
  if (turning(bandOuter_) != turns || turning(bandInner_) != turns) return false;
  const std::vector<Vec2>* loops[] = {&bandOuter_, &bandInner_};
  fillLoops(loops, color);
  return true;
}

void WorldMesh::sprite(const SpriteRenderer& s, Vec3 drawnAt) {
  const bool filled = s.color.a > 0;
  const bool outlined = s.outlineWidth > 0 && s.outlineColor.a > 0;
  if (!filled && !outlined) return;
  if (!buildOutline(s)) return;

  const GameObject& o = s.gameObject();
  Vec3 scale = o.lossyScale();
  if (s.flipX) scale.x = -scale.x;
  if (s.flipY) scale.y = -scale.y;
  float extent = 0;
  for (Vec2 p : outline_) extent = std::max(extent, length(p));
  extent = extent * std::max(std::abs(scale.x), std::abs(scale.y)) + s.outlineWidth;
  if (!view_.touches({drawnAt.x, drawnAt.y}, extent)) return;

  const auto toPixels =
      worldToPixels_ * animation::BoneTransform::compose({drawnAt.x, drawnAt.y}, o.worldRotationZ(), {scale.x, scale.y});
  toPixelPath(toPixels);
  if (filled && s.shape == "circle" && s.softEdge > 0) {
    const Vec2 centre = toPixels.apply({(0.5f - s.pivot.x) * s.size.x, (0.5f - s.pivot.y) * s.size.y});
    fillSoft(centre, 1 - std::clamp(s.softEdge, 0.0f, 1.0f), toSdlColor(s.color));
    return;
  }
  // Reported once; an outline alone would mislead.
  if (s.shape == "polygon" && polygonFill(s).triangles.empty()) return;
  // The outline lies over the fill: first when the nearest comes first.
  const float outlineWidth = s.outlineWidth * view_.pixelsPerUnit();
  if (outlined && frontToBack()) stroke(outlineWidth, toSdlColor(s.outlineColor));
  if (filled && software_) {
    fillSpans(path_, toSdlColor(s.color));
  } else if (filled) {
    if (s.shape == "polygon") {
      fillIndexed(polygonFill(s).triangles, toSdlColor(s.color));
    } else if (s.shape == "box" && toPixels.b == 0 && toPixels.c == 0 && s.color.a >= 1) {
      // Whole pixels, so that boxes side by side meet without a seam.
      const float x0 = std::round(path_[0].x), x1 = std::round(path_[2].x);
      const float y0 = std::round(path_[0].y), y1 = std::round(path_[2].y);
      rect({std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)}, toSdlColor(s.color));
    } else {
      fillConvex(toSdlColor(s.color));
    }
  }
  if (outlined && !frontToBack()) stroke(outlineWidth, toSdlColor(s.outlineColor));
}

void WorldMesh::ellipse(Vec2 centre, Vec2 radii, SDL_Color color) {
  const int n = segmentsFor(std::max(radii.x, radii.y));
  Vec2 first{}, previous{};
  int index = 0;
  aroundEllipse(n, 0, 2 * kPi, false, [&](float x, float y) {
    const Vec2 p{centre.x + x * radii.x, centre.y + y * radii.y};
    if (index == 0) first = p;
    else triangle(centre, previous, p, color);
    previous = p;
    ++index;
  });
  triangle(centre, previous, first, color);
}

void WorldMesh::particles(const ParticleEmitter& emitter) {
  const float ppu = view_.pixelsPerUnit();
  const auto& all = emitter.particles();
  for (std::size_t k = 0; k < all.size(); ++k) {
    const auto& p = all[frontToBack() ? all.size() - 1 - k : k];  // later particles are drawn over earlier ones
    const float radius = emitter.sizeAt(p) * 0.5f;
    if (radius <= 0 || !view_.touches({p.position.x, p.position.y}, radius)) continue;
    const Color c = emitter.colorAt(p);
    if (c.a <= 0) continue;
    ellipse(worldToPixels_.apply({p.position.x, p.position.y}), {radius * ppu, radius * ppu}, toSdlColor(c));
  }
}

float WorldMesh::skeleton(const SkeletonAnimation& s, Vec3 offset) {
  const animation::Pose& pose = s.pose();
  if (!pose.skeleton) return 0;
  if (software_) return skeletonInRows(s, pose, offset);
  poseTriangles_.clear();
  animation::appendTriangles(pose, poseTriangles_);
  const Vec3 at = s.gameObject().position();
  float reach = 0;
  for (const animation::Vertex& v : poseTriangles_)
    reach = std::max(reach, std::hypot(v.position.x - at.x, v.position.y - at.y));
  const Color tint = s.tint;
  const float flash = std::clamp(s.flash, 0.0f, 1.0f);
  offset += s.drawOffset;
  auto corner = [&](const animation::Vertex& v) {
    const Vec2 p = worldToPixels_.apply({v.position.x + offset.x, v.position.y + offset.y});
    auto lit = [flash](float c) { return c + (1 - c) * flash; };
    return SDL_Vertex{{p.x, p.y},
                      toSdlColor({lit(v.color.r * tint.r), lit(v.color.g * tint.g), lit(v.color.b * tint.b),
                                  v.color.a * tint.a}),
                      {0, 0}};
  };
  const std::size_t triangles = poseTriangles_.size() / 3;
  for (std::size_t k = 0; k < triangles; ++k) {
    const std::size_t i = 3 * (frontToBack() ? triangles - 1 - k : k);  // parts back to front
    triangle(corner(poseTriangles_[i]), corner(poseTriangles_[i + 1]), corner(poseTriangles_[i + 2]));
  }
  return reach;
}

// For the software renderer: each part's whole outline filled in rows, nearest part first, rather than
// each of its triangles, as the parts' triangles cover what their outlines do.
float WorldMesh::skeletonInRows(const SkeletonAnimation& s, const animation::Pose& pose, Vec3 offset) {
  const animation::SkeletonData& skeleton = *pose.skeleton;
  if (pose.bones.size() != skeleton.bones.size() || pose.parts.size() != skeleton.parts.size()) return 0;
  const Vec3 at = s.gameObject().position();
  const Color tint = s.tint;
  const float flash = std::clamp(s.flash, 0.0f, 1.0f);
  offset += s.drawOffset;
  const auto lit = [flash](float c) { return c + (1 - c) * flash; };
  const auto& circle = animation::unitCircle();
  float reach = 0;
  for (auto index = skeleton.drawOrder.rbegin(); index != skeleton.drawOrder.rend(); ++index) {
    const animation::PartData& part = skeleton.parts[*index];
    const animation::PartLook& look = pose.parts[*index];
    if (!look.visible || look.color.a <= 0) continue;
    const animation::BoneTransform& bone = pose.bones[part.bone];
    outline_.clear();
    if (part.shape == animation::PartShape::Polygon) {
      for (const Vec2 p : part.points) outline_.push_back(bone.apply(p));
    } else {
      for (int i = 0; i < animation::kCircleSegments; ++i)
        outline_.push_back(bone.apply({part.center.x + circle[i].x * part.radius, part.center.y + circle[i].y * part.radius}));
    }
    path_.clear();
    for (const Vec2 p : outline_) {
      reach = std::max(reach, std::hypot(p.x - at.x, p.y - at.y));
      const Vec2 pixel = worldToPixels_.apply({p.x + offset.x, p.y + offset.y});
      path_.push_back({std::round(pixel.x), std::round(pixel.y)});  // corners on whole pixels, as its triangles had
    }
    const Color c = look.color;
    fillSpans(path_, toSdlColor({lit(c.r * tint.r), lit(c.g * tint.g), lit(c.b * tint.b), c.a * tint.a}));
  }
  return reach;
}

void WorldMesh::forget(const Component& component) {
  if (polygons_.empty() && reported_.empty()) return;
  const auto* sprite = dynamic_cast<const SpriteRenderer*>(&component);
  if (!sprite) return;
  polygons_.erase(sprite);
  reported_.erase(sprite);
}

}  // namespace platform::sdl
