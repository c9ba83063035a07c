/*
 * Places bones with 2D affine transforms and turns a finished pose into coloured triangles.
 * Drawing walks the skeleton's draw order, carries each visible part's points through its bone's
 * transform and appends plain vertices, three per triangle, to the caller's list. Nothing is
 * cleared first, so several poses can share one list, and later parts land after earlier ones.
 */
#include "platform/animation/Pose.h"

#include <array>
#include <cmath>

#include "platform/animation/SkeletonData.h"

namespace platform::animation {

BoneTransform BoneTransform::compose(Vec2 position, float rotationDegrees, Vec2 scale) {
  const float r = rotationDegrees * kDegToRad;
  const float cos = std::cos(r), sin = std::sin(r);
  // Scale acts before rotation, along the bone's own axes: at 90 degrees with scale (2, 1), the
  // point (1, 0) goes to about (0, 2) before the position is added.
  return {cos * scale.x, -sin * scale.y, sin * scale.x, cos * scale.y, position.x, position.y};
}

// The direction of the transformed x axis, within -180 to 180 degrees; a negative x scale
// therefore turns the result by half a circle.
float BoneTransform::rotation() const { return std::atan2(c, a) / kDegToRad; }

BoneTransform BoneTransform::operator*(const BoneTransform& inner) const {
  // `inner` applies first, so a parent goes on the left and its child's local transform on the
  // right.
  return {a * inner.a + b * inner.c, a * inner.b + b * inner.d,     c * inner.a + d * inner.c,
          c * inner.b + d * inner.d, a * inner.x + b * inner.y + x, c * inner.x + d * inner.y + y};
}

const BoneTransform* Pose::bone(std::string_view name) const {
  if (!skeleton) return nullptr;
  const int index = skeleton->findBone(name);
  // The pointer leads into `bones` and dies when that list reallocates.
  return index < 0 || static_cast<std::size_t>(index) >= bones.size() ? nullptr : &bones[index];
}

const std::array<Vec2, kCircleSegments + 1>& unitCircle() {
  static const auto points = [] {
    std::array<Vec2, kCircleSegments + 1> out{};
    for (int i = 0; i < kCircleSegments; ++i) {
      const float angle = 2 * 3.14159265358979323846f * static_cast<float>(i) / kCircleSegments;
      out[i] = {std::cos(angle), std::sin(angle)};
    }
    out[kCircleSegments] = out[0];  // closes the fan without a gap from rounding
    return out;
  }();
  return points;
}

namespace {

void appendPolygon(const PartData& part, const BoneTransform& bone, Color color, std::vector<Vertex>& out) {
  for (std::uint16_t index : part.triangles) out.push_back({bone.apply(part.points[index]), color});
}

void appendCircle(const PartData& part, const BoneTransform& bone, Color color, std::vector<Vertex>& out) {
  const Vec2 center = bone.apply(part.center);
  const auto& unit = unitCircle();
  // Rim points are offset before the bone's transform, so uneven scale gives an ellipse.
  Vec2 previous = bone.apply({part.center.x + unit[0].x * part.radius, part.center.y + unit[0].y * part.radius});
  for (int i = 1; i <= kCircleSegments; ++i) {
    const Vec2 next = bone.apply({part.center.x + unit[i].x * part.radius, part.center.y + unit[i].y * part.radius});
    out.push_back({center, color});
    out.push_back({previous, color});
    out.push_back({next, color});
    previous = next;
  }
}

}  // namespace

void appendTriangles(const Pose& pose, std::vector<Vertex>& out) {
  if (!pose.skeleton) return;
  const SkeletonData& skeleton = *pose.skeleton;
  // Parts and bones are indexed by the skeleton's numbering below, so a pose of another size draws
  // nothing.
  if (pose.bones.size() != skeleton.bones.size() || pose.parts.size() != skeleton.parts.size()) return;
  for (int index : skeleton.drawOrder) {
    const PartData& part = skeleton.parts[index];
    const PartLook& look = pose.parts[index];
    if (!look.visible || look.color.a <= 0) continue;
    const BoneTransform& bone = pose.bones[part.bone];
    if (part.shape == PartShape::Polygon)
      appendPolygon(part, bone, look.color, out);
    else
      appendCircle(part, bone, look.color, out);
  }
}

}  // namespace platform::animation
