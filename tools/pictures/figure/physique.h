// Artwork and poses are made for one standard body, a woman seen from the front with the pit of her neck at
// (0, 0). A physique moves their points onto the body of one figure: man, woman or cartoon, turned and
// swaying.
#pragma once

#include "pictures/figure/cast.h"
#include "pictures/figure/limb.h"

namespace pictures {

class Physique {
 public:
  explicit Physique(const Figure& figure);

  Point OnTrunk(Point standard) const;
  // For what is away from the trunk, such as a wrist.
  Point InSpace(Point standard) const;
  // From the head's own frame, in which the eyes are near y = 20.
  Transform Head() const;
  // `side` is 0 for the left of the picture.
  Limb Arm(int side) const;
  Limb Leg(int side) const;
  Transform Hand(int side) const;
  Transform Foot(int side) const;
  double Floor() const;
  // How far a bow tips the head across the picture, in degrees.
  double BowSeen() const;

  double girth = 1;  // Of limbs, hands and feet.

 private:
  // Turns a placed point about the hips by that share of the bow.
  Point Bowed(Point placed, double share) const;

  const Figure& figure_;
  Point scale_{1, 1};
  bool broad_;
};

}  // namespace pictures
