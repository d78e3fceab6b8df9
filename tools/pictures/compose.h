// Makes the drawing that a recipe describes: backdrop, things behind, the cast, things in front, and the
// finish.
#pragma once

#include "pictures/library.h"
#include "pictures/recipe.h"

namespace pictures {

DrawingPtr Compose(const Recipe& recipe, Library& library);

}  // namespace pictures
