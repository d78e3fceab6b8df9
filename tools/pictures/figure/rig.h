// Draws a whole figure from its description.
#pragma once

#include "pictures/drawing.h"
#include "pictures/figure/cast.h"

namespace pictures {

// All in the figure's own units, facing right, with (0, 0) on the floor under it.
struct DrawnFigure {
  Layer body;
  Layer hands;           // The hands once more, to go over whatever they hold.
  Layer reaching_hands;  // Those that go over a partner.
  Point head, grip;
  double left = 0, right = 0, top = 0;  // How far it reaches.
};

DrawnFigure DrawFigure(const Cast& cast, const Figure& figure);

}  // namespace pictures
