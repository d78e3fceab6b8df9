// An arm or a leg: two tapering bones, and the skin, sleeves or trouser legs that cover stretches of them.
// A place on the limb is 0 at the shoulder or hip, 1 at the elbow or knee and 2 at the wrist or ankle.
#pragma once

#include <array>

#include "pictures/figure/art.h"

namespace pictures {

struct Covering {
  std::string paint;
  double from = 0, to = 2;
  double loose = 0;       // Added to the limb's radius.
  double end_radius = 0;  // If more than 0, the cloth hangs straight to this radius at place 2.
  std::string cuff;       // The paint of a band at the end, if there is one.
  bool cloth = true;
};

struct Limb {
  std::array<Point, 3> joints;
  std::array<double, 7> radii;  // At every third of a bone.

  Point At(double place) const;
  Point Direction(double place) const;
  double Radius(double place, const Covering& covering = {}) const;

  // Three passes, so that a figure can put the trunk and the head between them.
  void DrawSilhouette(Canvas& canvas, const Covering& covering) const;
  void DrawUpper(Canvas& canvas, const Covering& covering) const;
  void DrawLower(Canvas& canvas, const Covering& covering) const;
  // Paints over the seam between the trunk and a limb that was drawn behind it.
  void DrawRoot(Canvas& canvas, Covering covering) const;
  // The outline of the stretch from the shoulder to `to`, round the shoulder.
  void DrawRootOutline(Canvas& canvas, Covering covering, double to) const;
  // What the covering hides of both bones, out to the middle of its outline.
  Path Silhouette(const Covering& covering) const;
};

}  // namespace pictures
