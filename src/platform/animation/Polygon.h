#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform::animation {

// Positive when the outline runs counter-clockwise (y up).
float signedArea(std::span<const Vec2> outline);

// Why an outline cannot be filled (fewer than three points, no area, edges that touch or
// cross), or nothing when it is a simple polygon.
std::optional<std::string> outlineProblem(std::span<const Vec2> outline);

// Splits a simple polygon (convex or not, either winding) into triangles by ear clipping.
// Returns three indices into `outline` per triangle.
std::vector<std::uint16_t> triangulate(std::span<const Vec2> outline);

}  // namespace platform::animation
