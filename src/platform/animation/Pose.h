#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Recycler.h"

namespace platform::animation {

struct SkeletonData;

// Where a skeleton instance stands in the world. A negative x scale mirrors it (faces left).
struct RootTransform {
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
};

// A 2D affine transform: p -> (a*p.x + b*p.y + x, c*p.x + d*p.y + y).
struct BoneTransform {
  float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

  static BoneTransform compose(Vec2 position, float rotationDegrees, Vec2 scale);

  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
  Vec2 position() const { return {x, y}; }
  float rotation() const;  // world direction of the bone's x axis, degrees
  BoneTransform operator*(const BoneTransform& inner) const;
};

// How a part looks in this pose.
struct PartLook {
  Color color;
  bool visible = true;
};

// A skeleton in world space: one transform per bone and the look of every part, indexed like
// the skeleton's bones and parts.
struct Pose {
  std::shared_ptr<const SkeletonData> skeleton;
  // From the recycler: every skeleton a level makes (a dust puff) keeps a pose.
  std::vector<BoneTransform, Recycling<BoneTransform>> bones;
  std::vector<PartLook, Recycling<PartLook>> parts;

  const BoneTransform* bone(std::string_view name) const;  // nullptr when there is no such bone
};

// One corner of a filled triangle, ready for SDL_RenderGeometry (after the world-to-screen step).
struct Vertex {
  Vec2 position;
  Color color;
};

// Segments of a circle's outline: at a 200 pixel diameter the outline strays from a true circle
// by a quarter of a pixel.
inline constexpr int kCircleSegments = 48;
// Points around the unit circle counter-clockwise, the first again at the end: a circle part's outline.
const std::array<Vec2, kCircleSegments + 1>& unitCircle();

// Appends the visible parts of `pose` back to front as a list of triangles, three vertices each.
void appendTriangles(const Pose& pose, std::vector<Vertex>& out);

}  // namespace platform::animation
