// Stands a recipe's cast side by side on one floor and frames them, so that they fit whatever the picture's
// shape.
#pragma once

#include "pictures/figure/rig.h"
#include "pictures/library.h"
#include "pictures/recipe.h"

namespace pictures {

struct Staging {
  std::vector<Layer> layers;
  // The crop of a place that suits the shot.
  double place_y = 0.52;
  double place_zoom = 1;
  double place_blur = 0;
};

// `light` is the tint of the hour, if any.
Staging Stage(const Recipe& recipe, Library& library, Point size, std::optional<Colour> light);

}  // namespace pictures
