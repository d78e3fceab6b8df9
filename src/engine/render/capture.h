// Reading the screen back.
#pragma once

#include "engine/assets/picture.h"

namespace sixkeys {

// Draws the scene as it is now and reads a rectangle of the logical screen, clipped to it. Empty when
// nothing is left of the rectangle.
Bitmap CaptureScreen(Rect screen_rect);

}  // namespace sixkeys
