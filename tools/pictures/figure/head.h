// Draws a figure's head in the head's own frame: the face with its expression, the hair, and what is worn
// there.
#pragma once

#include "pictures/figure/cast.h"

namespace pictures {

class HeadPainter {
 public:
  HeadPainter(const Cast& cast, const Figure& figure, Canvas& canvas);

  void DrawBackHair();
  void DrawFace();
  void DrawFrontHair();
  // The whole head, for a figure seen from behind.
  void DrawRear();
  void DrawWorn(const std::string& piece, const Paints& paints);

 private:
  Art Turned(const Art& art, double depth) const;
  Art Feature(const std::string& piece) const;
  Art Hair(const std::string& layer) const;
  Art Brows() const;
  void DrawEye(int side);
  void DrawShiny(Art hair);

  const Cast& cast_;
  const Figure& figure_;
  Canvas& canvas_;
  bool manly_;
  Paints paints_, hair_paints_;
};

}  // namespace pictures
