/*
 * Inverts and bounds plane transforms, and moves numbers and points towards a target in limited
 * steps.
 */
#include "engine/base/geometry.h"

namespace sixkeys {

Transform Transform::Inverse() const {
  const float determinant = Determinant();
  if (std::abs(determinant) < 1e-20f) return {{}, {}, {}};
  Transform inverse{Vec2(y_axis.y, -x_axis.y) / determinant, Vec2(-y_axis.x, x_axis.x) / determinant, {}};
  // Needs the inverse axes from above: scale 2 with origin (6, 0) gives (-3, 0), so (8, 0) returns
  // to (1, 0).
  inverse.origin = -inverse.Direction(origin);
  return inverse;
}

Rect Transform::Bounds(Rect rect) const {
  // Both sides add to each extent: 4 by 2 turned a quarter becomes 2 by 4.
  const Vec2 across = x_axis * rect.size().x, up = y_axis * rect.size().y;
  return Rect::Around((*this)(rect.centre()),
                      {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)});
}

float MoveTowards(float from, float to, float most) {
  return std::abs(to - from) <= most ? to : from + (to > from ? most : -most);
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float most) {
  const float distance = Distance(from, to);
  return distance <= most || distance == 0 ? to : from + (to - from) * (most / distance);
}

}  // namespace sixkeys
