// Points and affine transforms. As in SVG, y grows downwards and angles are clockwise degrees.
#pragma once

#include <cmath>
#include <numbers>

namespace pictures {

// Unit() and Towards() build on the operators, so a Point serves as a position and as a vector
// alike.
struct Point {
  double x = 0, y = 0;

  Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  Point operator-(Point other) const { return {x - other.x, y - other.y}; }
  Point operator*(double factor) const { return {x * factor, y * factor}; }
  double Length() const { return std::hypot(x, y); }
  // A zero vector stays zero, where a plain division would give NaN. One shorter than 1e-9 comes
  // out with a length below 1.
  Point Unit() const { return *this * (1 / std::max(Length(), 1e-9)); }
  // Positive when `other` points clockwise of this one on the screen: right (1, 0) with down (0,
  // 1) gives 1.
  double Cross(Point other) const { return x * other.y - y * other.x; }
  Point Towards(Point other, double amount) const { return *this + (other - *this) * amount; }
};

struct Transform {
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

  static Transform Move(Point by) { return {1, 0, 0, 1, by.x, by.y}; }
  static Transform Scale(double x, double y) { return {x, 0, 0, y}; }
  static Transform Scale(double factor) { return Scale(factor, factor); }
  static Transform Rotate(double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    return {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle)};
  }

  Point operator()(Point p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
  // `inner` is applied first.
  Transform operator*(const Transform& inner) const {
    // The inner move is a point that the outer transform acts on in full: Scale(2) * Move({5, 0})
    // takes (1, 0) to (12, 0), but Move({5, 0}) * Scale(2) takes it to (7, 0).
    const Point origin = (*this)({inner.x0, inner.y0});
    return {xx * inner.xx + xy * inner.yx,
            yx * inner.xx + yy * inner.yx,
            xx * inner.xy + xy * inner.yy,
            yx * inner.xy + yy * inner.yy,
            origin.x,
            origin.y};
  }
};

}  // namespace pictures
