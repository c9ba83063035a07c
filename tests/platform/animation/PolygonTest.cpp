/*
 * Checks the polygon fill against independent geometry written here, then checks the whole way
 * from skeleton JSON to world-space triangles. For each outline in the table, the triangles must
 * add up to the outline's area, and a grid of sample points must agree with a separate inside
 * test. The last tests cover outlines that are refused and the transforms that bones and the root
 * placement apply to parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationState.h"
#include "platform/animation/Polygon.h"
#include "platform/animation/SkeletonData.h"

using namespace platform::animation;
using platform::Vec2;

namespace {

// Signed: positive when a, b, c run counter-clockwise with y up, negative when clockwise. (0,0),
// (2,0), (0,2) gives 2.
float triangleArea(Vec2 a, Vec2 b, Vec2 c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; }

// Counts how many edges a ray going right from p crosses; an odd count means inside. In the L
// shape, (0.5, 1.5) crosses only the edge at x = 1 and is inside, while (1.5, 1.5) crosses none.
// An edge is looked at only when its ends lie on different sides of p.y, so the division is never
// by zero.
bool insideOutline(const std::vector<Vec2>& outline, Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[i], b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// p is inside when it lies on the same side of all three edges, whichever way the triangle winds.
// Points on an edge count as inside, so a sample on an edge shared by two triangles would be
// counted twice.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = triangleArea(a, b, p), d2 = triangleArea(b, c, p), d3 = triangleArea(c, a, p);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

struct Outline {
  const char* name;
  std::vector<Vec2> points;
};

// GoogleTest calls this to show the parameter, so a failure names the outline instead of dumping
// bytes.
void PrintTo(const Outline& outline, std::ostream* out) { *out << outline.name; }

}  // namespace

class ConcaveOutline : public testing::TestWithParam<Outline> {};

// Every point of a grid inside the outline lies in exactly one triangle, and no point outside
// lies in any: the fill covers the shape, no more, with no overlaps.
TEST_P(ConcaveOutline, TrianglesCoverExactlyTheInside) {
  const auto& outline = GetParam().points;
  const auto triangles = triangulate(outline);
  ASSERT_EQ(triangles.size() % 3, 0u);
  float area = 0;
  for (std::size_t t = 0; t < triangles.size(); t += 3)
    area += std::abs(triangleArea(outline[triangles[t]], outline[triangles[t + 1]], outline[triangles[t + 2]]));
  // The absolute value is needed because signedArea changes sign with the winding, and the table
  // holds the L in both directions.
  EXPECT_NEAR(area, std::abs(signedArea(outline)), 1e-4);

  // Grid offsets keep samples off the edges, which sit on whole and half numbers.
  for (float x = -3.03f; x < 3; x += 0.1f) {
    // The grid runs past the outlines, which reach 2.5 at most, so triangles spilling outside are
    // caught too.
    for (float y = -3.07f; y < 3; y += 0.1f) {
      int covering = 0;
      for (std::size_t t = 0; t < triangles.size(); t += 3)
        covering += insideTriangle({x, y}, outline[triangles[t]], outline[triangles[t + 1]], outline[triangles[t + 2]]);
      EXPECT_EQ(covering, insideOutline(outline, {x, y}) ? 1 : 0) << "at " << x << ", " << y;
    }
  }
}

// The cases cover both windings, several inward corners in a row, and points in the middle of a
// straight side, where three neighbouring points have no area between them.
INSTANTIATE_TEST_SUITE_P(
    Polygon, ConcaveOutline,
    testing::Values(
        Outline{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        Outline{"Clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}},
        Outline{
            "Star",
            {{0, 2.5f}, {0.5f, 0.5f}, {2.5f, 0}, {0.5f, -0.5f}, {0, -2.5f}, {-0.5f, -0.5f}, {-2.5f, 0}, {-0.5f, 0.5f}}},
        Outline{"Comb",
                {{-2, -1},
                 {2, -1},
                 {2, 2},
                 {1.5f, 2},
                 {1, 0},
                 {0.5f, 2},
                 {0, 0},
                 {-0.5f, 2},
                 {-1, 0},
                 {-1.5f, 2},
                 {-2, 2}}},
        Outline{"StraightRunsOnTheEdge", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 1}, {0, 2}, {0, 1}}}),
    [](const testing::TestParamInfo<Outline>& info) { return info.param.name; });

TEST(Polygon, RefusesOutlinesThatCannotBeFilled) {
  EXPECT_TRUE(outlineProblem(std::vector<Vec2>{{0, 0}, {1, 0}}));
  EXPECT_TRUE(outlineProblem(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}})) << "no area";
  EXPECT_TRUE(outlineProblem(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 0}, {0, 1}})) << "a repeated point";
  // This case, the next and the last differ only in the fourth point. At (1, -1) the notch cuts
  // through the bottom edge, at (1, 0) it touches it, and at (1, 0.5) it stays clear and the
  // outline is accepted.
  EXPECT_TRUE(outlineProblem(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}, {1, -1}, {0, 2}})) << "crossing edges";
  EXPECT_TRUE(outlineProblem(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}})) << "a point on an edge";
  EXPECT_FALSE(outlineProblem(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}));
}

TEST(Polygon, PartsBecomeTrianglesInWorldSpace) {
  auto skeleton = std::make_shared<const SkeletonData>(SkeletonData::parse(R"({
    "bones": [{"name": "root"}, {"name": "tail", "parent": "root", "position": [1, 0], "rotation": 90}],
    "parts": [
      {"name": "l", "bone": "tail", "type": "polygon", "color": "#ff0000",
       "points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]},
      {"name": "dot", "bone": "root", "type": "circle", "center": [0, 1], "radius": 0.5, "color": "#00ff00"},
      {"name": "hidden", "bone": "root", "type": "circle", "radius": 9, "color": "#0000ff", "visible": false}
    ]
  })",
                                                                           "shapes.json"));
  AnimationState state(skeleton);
  std::vector<Vertex> out;
  // The root placement mirrors x and doubles both axes around (5, 5). The corner (2, 0) of the L
  // is turned by the tail bone to (1, 2), then becomes (5 - 2, 5 + 4) = (3, 9).
  appendTriangles(state.pose({{5, 5}, 0, {-2, 2}}), out);

  // Six corners give four triangles, and the hidden circle adds nothing. The loops below rely on
  // this count and on the L coming first.
  ASSERT_EQ(out.size(), 4u * 3 + kCircleSegments * 3);
  // The L turned a quarter by its bone, then mirrored and doubled by the root.
  const std::vector<Vec2> corners = {{3, 5}, {3, 9}, {5, 9}, {5, 7}, {7, 7}, {7, 5}};
  float lArea = 0;
  for (std::size_t i = 0; i < 12; i += 3) {
    lArea += std::abs(triangleArea(out[i].position, out[i + 1].position, out[i + 2].position));
    for (std::size_t k = i; k < i + 3; ++k) {
      EXPECT_EQ(out[k].color, (platform::Color{1, 0, 0, 1}));
      const bool atCorner = std::any_of(corners.begin(), corners.end(), [&](Vec2 c) {
        return std::hypot(c.x - out[k].position.x, c.y - out[k].position.y) < 1e-4f;
      });
      EXPECT_TRUE(atCorner) << out[k].position.x << ", " << out[k].position.y;
    }
  }
  EXPECT_NEAR(lArea, 3 * 4, 1e-3) << "area grows with the square of the scale";
  // Each circle triangle starts at the centre, and its other two vertices lie on the rim. The
  // centre (0, 1) lands on (5, 7) and the radius 0.5 doubles to 1.
  for (std::size_t i = 12; i < out.size(); ++i) {
    if (i % 3 == 0) {
      EXPECT_NEAR(out[i].position.x, 5, 1e-4);
      EXPECT_NEAR(out[i].position.y, 7, 1e-4);
    } else {
      EXPECT_NEAR(std::hypot(out[i].position.x - 5, out[i].position.y - 7), 1, 1e-4);
    }
  }
}
