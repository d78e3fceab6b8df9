// How a graphic is shaded, with named properties. A material is a plain value, so each graphic has its own.
#pragma once

#include "engine/assets/picture.h"

namespace sixkeys {

// Dissolve: "_Float0" from 0 (whole) to 1 (gone). Wave: "_WaveStrength" and the tint "_Color".
// Scratch: the picture "_MaskTex" (or "_Mask") rubs the graphic away. Ripple is the full-screen effect.
ENUM(Shader, Plain, Dissolve, Wave, Reveal, Scratch, Outline, Ripple);

struct Material {
  Shader shader = Shader::Plain;
  Map<std::string, float> floats;
  Map<std::string, Color> colors;  // Vectors too.
  Map<std::string, Picture> pictures;
  FIELDS(shader, floats, colors, pictures);

  bool operator==(const Material&) const = default;
};

}  // namespace sixkeys
