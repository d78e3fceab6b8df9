// Whatever hangs from the waist around both legs: a skirt, the tails of a coat, an apron. It follows any
// pose.
#pragma once

#include "pictures/figure/physique.h"

namespace pictures {

void DrawSkirt(Canvas& canvas, const Physique& physique, const Garment& garment, const Paints& paints);

}  // namespace pictures
