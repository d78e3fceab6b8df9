// The pieces that figures are drawn from (the groups in content/parts/cast/*.svg), and the canvas that inks
// them. docs/pictures.md lists the classes and paints that a piece may use.
#pragma once

#include <map>

#include "pictures/colour.h"
#include "pictures/figure/path.h"
#include "pictures/xml.h"

namespace pictures {

inline constexpr double kLineWidth = 3.6;

struct Shape {
  Path path;
  std::string fill, stroke, opacity;
  double width = kLineWidth;
  bool base = false;     // The ground of the piece: shaded, and all that is seen of it from behind.
  bool clipped = false;  // Kept inside the bases.
  bool tube = false;     // A thick line of the fill colour, with an outline.
  bool iris = false;     // Follows the gaze instead of the eyelids.
  bool glint = false;    // On the same side in both eyes.
};

using Art = std::vector<Shape>;
// What "$main", "$skin" and so on stand for.
using Paints = std::map<std::string, std::string, std::less<>>;

Art ReadArt(const Element& group);
Art Warped(Art art, const Warp& warp);
// Adds $NAME, $NAME_dark and $NAME_light.
void AddPaint(Paints& paints, const std::string& name, Colour colour);

class Canvas {
 public:
  void Draw(const Art& art, const Paints& paints);
  void Fill(const Path& path, const std::string& paint);
  void Stroke(const Path& path, double width, double opacity = 1);
  void Shade(const Path& path);
  // Until EndGroup, nothing is drawn outside `path`.
  void BeginClip(const Path& path);
  void EndGroup() { svg += "</g>"; }
  std::string NewId() { return "i" + std::to_string(ids_++); }

  std::string svg;

 private:
  void Draw(const Shape& shape, const Paints& paints);
  void Emit(const Path& path, std::string_view fill, std::string_view stroke, double width,
            std::string_view opacity);

  int ids_ = 0;
};

}  // namespace pictures
