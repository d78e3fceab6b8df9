#include "pictures/figure/physique.h"

#include <algorithm>

namespace pictures {
namespace {

constexpr Point kShoulder{105, 73}, kHip{60, 470};
constexpr double kAnkleHeight = 78;
// How much of going forward a three-quarter view shows across the picture.
constexpr double kBowShown = 0.35;

// How much wider a man is than the standard body, by height.
double Broadening(double y) {
  static constexpr std::array<Point, 5> kByHeight{
      {{1.4, 0}, {1.3, 60}, {1.24, 180}, {1.4, 310}, {0.99, 470}}};
  const auto above =
      std::ranges::find_if(kByHeight.begin() + 1, kByHeight.end() - 1, [&](Point p) { return y < p.y; });
  const Point below = above[-1];
  return std::lerp(below.x, above->x, std::clamp((y - below.y) / (above->y - below.y), 0., 1.));
}

double Ramp(double value, double from, double to) { return std::clamp((value - from) / (to - from), 0., 1.); }

double Sign(int side) { return side == 0 ? -1 : 1; }

double DegreesFromDown(Point direction) {
  return std::atan2(-direction.x, direction.y) * 180 / std::numbers::pi;
}

}  // namespace

Physique::Physique(const Figure& figure) : figure_(figure), broad_(figure.male && !figure.chibi) {
  if (broad_) scale_.y = 1.09;
  scale_.y *= figure.height;
  if (figure.chibi) scale_ = {0.5, 0.23}, girth = 0.52;
}

Point Physique::OnTrunk(Point p) const {
  const Pose& pose = figure_.pose;
  const double roundness = std::max(0., 1 - p.x * p.x / (120 * 120));
  double x = p.x * (1 - 0.1 * std::abs(pose.turn)) + pose.turn * 24 * roundness * Ramp(p.y, -30, 130);
  x = x * (broad_ ? Broadening(p.y) : 1) + pose.sway * Ramp(p.y, 100, 470);
  const double slope = pose.sway * p.x / 420 * (1 - 2 * Ramp(p.y, 100, 470));
  // The waist gives way gradually, so that a jacket bends rather than breaks.
  return Bowed({x * scale_.x, (p.y + slope) * scale_.y}, 1 - Ramp(p.y, 300, kHip.y));
}

Point Physique::InSpace(Point p) const {
  // A cartoon's hands would never get out from under its head.
  const double spread = figure_.chibi ? 1 + 0.25 * Ramp(-p.y, -200, 0) : broad_ ? 1.22 : 1;
  // What hangs below the waist, such as hands at the thighs or a seat, stays where the pose puts it.
  return Bowed({p.x * spread * scale_.x * (1 - 0.07 * std::abs(figure_.pose.turn)), p.y * scale_.y},
               1 - Ramp(p.y, 300, kHip.y));
}

Transform Physique::Head() const {
  const Point pivot{figure_.pose.turn * 4, figure_.chibi ? -8. : broad_ ? -78. : -66.};
  const Point neck = Bowed(pivot, 1);
  return Transform::Move(neck) * Transform::Rotate(BowSeen() + figure_.pose.tilt) * Transform::Move({0, -84});
}

double Physique::BowSeen() const {
  // The head's upright tips as far as the turn shows of its going forward.
  const double forward = std::tan(figure_.pose.bow * std::numbers::pi / 180) * kBowShown * figure_.pose.turn;
  return std::atan(forward) * 180 / std::numbers::pi;
}

Limb Physique::Arm(int side) const {
  const LimbPose& pose = figure_.pose.arms[side];
  Limb arm{{OnTrunk({Sign(side) * kShoulder.x, kShoulder.y}), InSpace(pose.middle), InSpace(pose.end)},
           {31, 31, 27, 23, 25, 20, 15.5}};
  if (figure_.chibi) arm.joints[0].y += 7, arm.radii = {28, 28, 28, 27, 27, 25, 22};
  for (double& radius : arm.radii) radius *= girth * (broad_ ? 1.28 : 1);
  return arm;
}

Limb Physique::Leg(int side) const {
  const LimbPose& pose = figure_.pose.legs[side];
  const auto place = [&](Point p) { return Point{p.x * scale_.x, p.y * scale_.y}; };
  const double spread = Sign(side) * kHip.x * (1 - 0.1 * std::abs(figure_.pose.turn)) * (broad_ ? 1.02 : 1);
  Limb leg{{place({spread + figure_.pose.sway, kHip.y}), place(pose.middle), place(pose.end)},
           {61, 58, 47, 35, 41, 28, 19}};
  if (broad_) leg.radii = {58, 58, 51, 42, 46, 34, 24};
  if (figure_.chibi) leg.radii = {56, 54, 50, 46, 44, 40, 34};
  for (double& radius : leg.radii) radius *= girth;
  return leg;
}

Transform Physique::Hand(int side) const {
  const LimbPose& pose = figure_.pose.arms[side];
  const Limb arm = Arm(side);
  const double size = broad_ ? 1.18 : figure_.chibi ? 0.45 : 0.98;
  return Transform::Move(arm.joints[2]) * Transform::Rotate(DegreesFromDown(arm.Direction(2)) + pose.bend) *
         Transform::Scale(size * Sign(side) * (pose.thumb_out ? -1 : 1), size);
}

Transform Physique::Foot(int side) const {
  const Limb leg = Leg(side);
  const double size = broad_ ? 1.2 : figure_.chibi ? 0.8 : 1;
  const double facing = std::abs(figure_.pose.turn) > 0.7 ? std::copysign(1, figure_.pose.turn) : Sign(side);
  // A foot bends the way its toes point: a positive bend lowers them, whichever way it faces.
  return Transform::Move(leg.joints[2]) * Transform::Rotate(figure_.pose.legs[side].bend * facing) *
         Transform::Scale(size * facing, figure_.chibi ? 0.42 : size);
}

Point Physique::Bowed(Point placed, double share) const {
  if (figure_.pose.bow == 0 || share <= 0) return placed;
  // A bow turns all above the hips about the line through them, from side to side. So the shoulders stay
  // level; seen from in front the trunk only shortens, and a turn shows some of its going forward.
  const double angle = figure_.pose.bow * share * std::numbers::pi / 180, rise = kHip.y * scale_.y - placed.y;
  return {placed.x + rise * std::sin(angle) * kBowShown * figure_.pose.turn,
          kHip.y * scale_.y - rise * std::cos(angle)};
}

double Physique::Floor() const {
  return std::max(Foot(0)({0, kAnkleHeight}).y, Foot(1)({0, kAnkleHeight}).y);
}

}  // namespace pictures
