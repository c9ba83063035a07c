#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

namespace platform {

// World positions, scales and Euler rotations (degrees). x runs right, y up, z is depth.
struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // Component-wise product, used for scales.
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
};

struct Vec2 {
  float x = 0, y = 0;
  constexpr bool operator==(const Vec2&) const = default;
};

// Equal to the last bit: unlike ==, 0 and -0 differ (a trace shows the sign) and so do two NaNs' payloads.
constexpr bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
constexpr bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }

// Linear colour, each channel 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Rotates (x, y) about the z axis by `degrees`.
inline Vec3 rotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace platform
