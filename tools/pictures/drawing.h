// A picture before it has pixels: an SVG, a PNG, or a stack of other drawings. Each SVG stays a document of
// its own, so the ids in one never meet those in another. Drawings with the same key render to the same
// pixels.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pictures/colour.h"
#include "pictures/geometry.h"

namespace pictures {

struct Drawing;
using DrawingPtr = std::shared_ptr<const Drawing>;

struct Effects {
  double opacity = 1;
  double blur = 0;             // A radius, in the units of the drawing that holds the layer.
  bool grey = false;           // Applied before the tint.
  std::optional<Colour> tint;  // Multiplies.
  std::optional<Colour> silhouette;
};

struct Layer {
  DrawingPtr drawing;
  Transform transform;
  Effects effects;
};

struct Drawing {
  Point size;
  std::string svg;
  std::string png;
  std::vector<Layer> layers;
  std::optional<Colour> paper;
  double corner_radius = 0;
  double border = 0;
  Colour border_colour;
  bool clipped = true;
  std::array<double, 4> slice{};  // Left, bottom, right, top.
  size_t key = 0;
};

// Works out the key; the drawing cannot change afterwards.
DrawingPtr Finish(Drawing drawing);
DrawingPtr FromSvg(std::string svg);
DrawingPtr FromPng(std::string png);

}  // namespace pictures
