// Vectors, colours, rectangles and plane transforms. y points up; all arithmetic is 32-bit.
#pragma once

#include <algorithm>
#include <cmath>

namespace sixkeys {

inline constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  template <class X, class Y>
    requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
  constexpr Vec2(X x, Y y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

  float Length() const { return std::sqrt(x * x + y * y); }
  Vec2 Normalized() const { return Length() > 1e-5f ? *this / Length() : Vec2{}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator+(Vec2 b) const { return {x + b.x, y + b.y}; }
  constexpr Vec2 operator-(Vec2 b) const { return {x - b.x, y - b.y}; }
  constexpr Vec2 operator*(Vec2 b) const { return {x * b.x, y * b.y}; }
  constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
  constexpr Vec2& operator+=(Vec2 b) { return *this = *this + b; }
  constexpr Vec2& operator-=(Vec2 b) { return *this = *this - b; }
  constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
  // Approximate, so that a loop which waits for an arrival ends.
  constexpr bool operator==(Vec2 b) const { return (x - b.x) * (x - b.x) + (y - b.y) * (y - b.y) < 1e-10f; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3 operator+(Vec3 b) const { return {x + b.x, y + b.y, z + b.z}; }
  constexpr Vec3 operator-(Vec3 b) const { return {x - b.x, y - b.y, z - b.z}; }
  constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
  constexpr bool operator==(Vec3 b) const {
    const Vec3 d = *this - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
  }
};

// Not clamped until it is drawn. In templates: "#rrggbb", "#rrggbbaa" or [r, g, b, a].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
  constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
  constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr bool operator==(const Color&) const = default;
};

struct Rect {
  Vec2 min, max;

  static constexpr Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2, centre + size / 2}; }
  constexpr Vec2 size() const { return max - min; }
  constexpr Vec2 centre() const { return (min + max) / 2; }
  constexpr bool empty() const { return max.x <= min.x || max.y <= min.y; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  constexpr bool Contains(Rect r) const { return Contains(r.min) && Contains(r.max); }
  constexpr Rect Clipped(Rect r) const {
    return {{std::max(min.x, r.min.x), std::max(min.y, r.min.y)},
            {std::min(max.x, r.max.x), std::min(max.y, r.max.y)}};
  }
  constexpr bool Overlaps(Rect r) const { return !Clipped(r).empty(); }
  // The smallest rectangle holding both.
  constexpr Rect Joined(Rect r) const {
    return {{std::min(min.x, r.min.x), std::min(min.y, r.min.y)},
            {std::max(max.x, r.max.x), std::max(max.y, r.max.y)}};
  }
  // Larger by `by` on every side, or smaller for a negative one.
  constexpr Rect Grown(float by) const { return {min - Vec2(by, by), max + Vec2(by, by)}; }
  constexpr bool operator==(const Rect&) const = default;
};

// Maps a point p to x_axis * p.x + y_axis * p.y + origin.
struct Transform {
  Vec2 x_axis{1, 0}, y_axis{0, 1}, origin;

  constexpr Vec2 Direction(Vec2 v) const { return x_axis * v.x + y_axis * v.y; }
  constexpr Vec2 operator()(Vec2 p) const { return Direction(p) + origin; }
  constexpr Transform operator*(const Transform& inner) const {
    return {Direction(inner.x_axis), Direction(inner.y_axis), (*this)(inner.origin)};
  }
  constexpr float Determinant() const { return x_axis.x * y_axis.y - x_axis.y * y_axis.x; }
  // A flattened transform has no inverse; it maps everything to the origin then.
  Transform Inverse() const;
  // The upright box around the transformed rectangle.
  Rect Bounds(Rect rect) const;
  constexpr bool operator==(const Transform&) const = default;
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
constexpr float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }
template <class T>
constexpr T Lerp(T from, T to, float t) {
  return from + (to - from) * t;
}
// Both land exactly on the target.
float MoveTowards(float from, float to, float most);
Vec2 MoveTowards(Vec2 from, Vec2 to, float most);

}  // namespace sixkeys
