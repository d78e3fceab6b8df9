// The numeric properties that tweens and animators move, behind one way of reading and writing them.
#pragma once

#include <array>

#include "engine/scene/component.h"

namespace sixkeys {

// A number, vector or colour; the parts it does not have are 0.
struct Amount {
  Amount() = default;
  Amount(float number) : parts{number} {}
  Amount(Vec2 v) : parts{v.x, v.y} {}
  Amount(Vec3 v) : parts{v.x, v.y, v.z} {}
  Amount(Color c) : parts{c.r, c.g, c.b, c.a} {}

  explicit operator float() const { return parts[0]; }
  explicit operator Vec2() const { return {parts[0], parts[1]}; }
  explicit operator Vec3() const { return {parts[0], parts[1], parts[2]}; }
  explicit operator Color() const { return {parts[0], parts[1], parts[2], parts[3]}; }
  Amount operator+(Amount other) const { return Color(*this) + Color(other); }
  Amount operator-(Amount other) const { return Color(*this) - Color(other); }
  Amount operator*(float factor) const { return Color(*this) * factor; }
  bool operator==(const Amount&) const = default;

  std::array<float, 4> parts{};
};

struct Property {
  // The object that has the property, given it or its node. Empty when there is none.
  Ref<SceneObject> (*holder)(const Ref<SceneObject>& target);
  Amount (*read)(SceneObject& holder);
  void (*write)(SceneObject& holder, Amount amount);
  // As written in a template. Throws DataError.
  Amount (*parse)(const Value& value);
};

namespace property {

extern const Property kLocalPosition, kLocalX, kLocalY, kAnchoredPosition, kAnchoredX, kAnchoredY, kScale,
    kScaleX, kScaleY, kRotation, kAngle, kSize, kWidth, kHeight, kColor, kFill;
// Of an alpha group or a graphic; of a node, its group, else its graphic, else a new group.
extern const Property kAlpha;

}  // namespace property
}  // namespace sixkeys
