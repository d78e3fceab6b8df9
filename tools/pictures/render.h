// Turns drawings into pixels, and pixels into files. Safe to call from several threads at once.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "pictures/drawing.h"

namespace pictures {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Surface NewSurface(int width, int height);
Context NewContext(const Surface& surface);

// `scale` is in pixels for each screen unit.
Surface Render(const Drawing& drawing, double scale);
std::string EncodeWebp(const Surface& surface);

}  // namespace pictures
