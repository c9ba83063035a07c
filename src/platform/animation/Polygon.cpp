/*
 * Checks polygon outlines and cuts them into triangles, both by the sign of cross products.
 * outlineProblem tells whether an outline is a simple polygon and words the first fault it meets;
 * triangulate counts on that check having passed, and on other input may return fewer triangles.
 * Both compare against a tolerance taken from the outline's coordinates, so one threshold suits
 * small and large shapes. Nothing is kept between calls.
 */
#include "platform/animation/Polygon.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::animation {

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// With o (0,0), a (2,0) and b (0,1) it gives 2 * 1 - 0 * 0 = 2.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

int sign(float v, float tolerance) { return v > tolerance ? 1 : (v < -tolerance ? -1 : 0); }

// Tests only the bounding box of ab, so the answer means "on the segment" only for a p already
// known to be in line with a and b.
bool onSegment(Vec2 p, Vec2 a, Vec2 b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// True when segments ab and cd share any point, touching included.
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float tolerance) {
  const int d1 = sign(cross(c, d, a), tolerance), d2 = sign(cross(c, d, b), tolerance);
  const int d3 = sign(cross(a, b, c), tolerance), d4 = sign(cross(a, b, d), tolerance);
  // A true crossing needs the ends of each segment on opposite sides of the other. An end on the
  // line has sign 0, which makes the product 0 and leaves the case to the touching tests below.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && onSegment(a, c, d)) || (d2 == 0 && onSegment(b, c, d)) || (d3 == 0 && onSegment(c, a, b)) ||
         (d4 == 0 && onSegment(d, a, b));
}

// A tolerance for "on the line" tests that follows the size of the shape.
float toleranceFor(std::span<const Vec2> outline) {
  float extent = 0;
  for (Vec2 p : outline) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
  // Cross products are areas, so the tolerance grows with the square of the largest coordinate: an
  // outline reaching 100 gets 10000 * 1e-7 = 0.001. The lower bound keeps it above zero when all
  // points sit at the origin.
  return std::max(extent * extent, 1e-12f) * 1e-7f;
}

bool insideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float tolerance) {
  // Holds only for a, b, c in counter-clockwise order, where an inner point is left of all three
  // edges.
  return cross(a, b, p) >= -tolerance && cross(b, c, p) >= -tolerance && cross(c, a, p) >= -tolerance;
}

}  // namespace

float signedArea(std::span<const Vec2> outline) {
  float twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // Shoelace sum, with the last point joined to the first. The unit square from (0,0) adds 0 + 1
    // + 1 + 0 = 2, so its area is 1.
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

std::optional<std::string> outlineProblem(std::span<const Vec2> outline) {
  const std::size_t n = outline.size();
  if (n < 3) return fmt::format("a polygon needs at least 3 points, this one has {}", n);
  const float tolerance = toleranceFor(outline);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    if (a == b) return fmt::format("points {} and {} are the same", i, (i + 1) % n);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    // Neighbouring edges share a point; they are wrong only when they fold back onto each other.
    const Vec2 c = outline[(i + 2) % n];
    // A zero cross product puts the three points in line, and a negative dot product means the
    // second edge runs backwards. For (0,0), (2,0), (1,0) the dot product is 2 * -1 = -2. A point
    // midway along a straight side gives a positive one and is accepted.
    if (sign(cross(a, b, c), tolerance) == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) < 0)
      return fmt::format("the outline folds back on itself at point {}", (i + 1) % n);
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge neighbours the first one
      if (segmentsMeet(a, b, outline[j], outline[(j + 1) % n], tolerance))
        return fmt::format("the edge from point {} touches or crosses the edge from point {}", i, j);
    }
  }
  if (std::abs(signedArea(outline)) <= tolerance) return std::string("the polygon has no area");
  return std::nullopt;
}

std::vector<std::uint16_t> triangulate(std::span<const Vec2> outline) {
  std::vector<std::uint16_t> remaining(outline.size());
  std::iota(remaining.begin(), remaining.end(), std::uint16_t{0});
  // The ear test expects counter-clockwise order. Reversing the indices instead of the points
  // keeps the results valid for the caller's outline.
  if (signedArea(outline) < 0) std::reverse(remaining.begin(), remaining.end());
  const float tolerance = toleranceFor(outline);

  std::vector<std::uint16_t> triangles;
  // The size check also stops the unsigned subtraction from wrapping round for fewer than three
  // points.
  if (outline.size() >= 3) triangles.reserve((outline.size() - 2) * 3);
  auto isEar = [&](std::size_t at) {
    const std::size_t n = remaining.size();
    const std::uint16_t ia = remaining[(at + n - 1) % n], ib = remaining[at], ic = remaining[(at + 1) % n];
    const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
    if (cross(a, b, c) <= tolerance) return false;  // reflex or flat corner
    for (std::uint16_t other : remaining) {
      if (other == ia || other == ib || other == ic) continue;
      const Vec2 p = outline[other];
      // A different index can still share a corner's position; it would count as lying on the
      // triangle and block the ear.
      if (p == a || p == b || p == c) continue;
      if (insideOrOnTriangle(p, a, b, c, tolerance)) return false;
    }
    return true;
  };

  while (remaining.size() > 3) {
    const std::size_t n = remaining.size();
    std::size_t cut = n;
    // Here n stands for "nothing found", and the first ear in list order is taken.
    for (std::size_t i = 0; i < n && cut == n; ++i)
      if (isEar(i)) cut = i;
    if (cut == n) {
      // No ear: only flat corners are left in the way. Dropping one loses no area.
      for (std::size_t i = 0; i < n && cut == n; ++i) {
        const Vec2 a = outline[remaining[(i + n - 1) % n]], b = outline[remaining[i]],
                   c = outline[remaining[(i + 1) % n]];
        if (sign(cross(a, b, c), tolerance) == 0) cut = i;
      }
      if (cut == n) break;  // not a simple polygon; the loader refuses those
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(cut));
      continue;
    }
    triangles.insert(triangles.end(), {remaining[(cut + n - 1) % n], remaining[cut], remaining[(cut + 1) % n]});
    // Erasing in place keeps the rest in outline order and makes the two neighbours adjacent. Each
    // pass removes one point or breaks, so the loop ends.
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  if (remaining.size() == 3 &&
      std::abs(cross(outline[remaining[0]], outline[remaining[1]], outline[remaining[2]])) > tolerance)
    triangles.insert(triangles.end(), remaining.begin(), remaining.end());
  return triangles;
}

}  // namespace platform::animation
