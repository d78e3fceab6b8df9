// How a graphic is shaded, with named properties. A material is a plain value, so each graphic has its own.
#pragma once

#include "engine/assets/picture.h"

namespace sixkeys {

// The colour "_Color" tints with any shader but Plain. "_Saturation" from 1 (as it is) to 0 (greys) draws it
// greyer, with any shader but Outline and Ripple.
//   Dissolve  "_Float0" melts it in patches, from whole at 0 to gone at 0.8.
//   Wave      It sways as if under water, by "_WaveStrength" (0.001 is gentle).
//   Reveal    "_AlphaTY" from 0 to 1 uncovers it from the top, and so does "_AlphaPower" from -8.5 to 1.
//             With "_AlphaRT" set, only the power counts, and it uncovers from the left.
//   Scratch   Shows the picture "_MaskTex", or its own, except where the picture "_Mask" is opaque.
//   Outline   A rim of "_OutlineColor" and "_OutlineWidth"; gold unless set.
//   Ripple    A camera's effect: a ring "_waveWidth" wide, "_curWaveDis" screen heights from "_startPos",
//             shaped by "_distanceFactor", "_timeFactor" and "_totalFactor".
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
