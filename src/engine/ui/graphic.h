// What is drawn: images and lines, and the groups and masks that act on everything below them.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_source.h"

namespace sixkeys {

class Painter;
struct Patch;

// Disabled, a graphic neither draws nor takes hits.
class Graphic : public Component {
 public:
  Color color;
  bool takes_hits = true;  // Even at alpha 0.
  Material material;
  FIELDS(color, takes_hits, material);

  // Drawing changes no state.
  virtual void Paint(Painter& painter) const = 0;
};

class Text;

// Where something smaller than its box sits in it, or what part of something larger shows.
ENUM(Align, TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight);

// Stretch nine-slices a picture that has borders. Contain and Cover keep its proportions; Cover crops it.
ENUM(ImageFit, Stretch, Contain, Cover, Tile);
// Radial fills start at the top.
ENUM(FillFrom, None, Left, Right, Bottom, Top, Clockwise, Anticlockwise);

// With no picture, a rectangle of its colour. Also shows captures and writable textures.
class Image : public Graphic, public LayoutSource {
 public:
  Picture picture;
  ImageFit fit = ImageFit::Stretch;
  // With Contain, the side of the box that the picture keeps to; with Cover, the side of the picture that
  // shows.
  Align align = Align::Centre;
  FillFrom fill_from = FillFrom::None;
  float corner_radius = 0;  // Rounds the corners, in the node's units.

  float fill() const { return Clamp01(fill_); }
  void SetFill(float fill) { fill_ = Clamp01(fill); }
  void SetNativeSize();

  // What it covers of a node with that rectangle.
  Patch PatchIn(Rect rect) const;
  // How much of the rectangle, in the space of `to_world`, from 0 to 1, lies under the picture's own pixels
  // as it stands now, fitted as it is drawn: its clear parts hide nothing.
  float Hides(Rect area, const Transform& to_world) const;
  // The same of the places that the text's characters take.
  float Hides(const Text& text) const;
  void Paint(Painter& painter) const override;
  std::optional<Vec2> NaturalSize() const override;
  float PreferredSize(int axis) const override;

 private:
  float fill_ = 1;
  FIELDS(picture, fit, align, fill_from, corner_radius, fill_);
};

// Joins points of the node's own space.
class Line : public Graphic {
 public:
  Line() { takes_hits = false; }
  List<Vec2> points;
  float width = 8;
  FIELDS(points, width);

  void Paint(Painter& painter) const override;
};

// A rim around the node's graphic.
class Outline : public Component {
 public:
  Color color = Color::Hex(0x5a3f47);
  float width = 3;
  FIELDS(color, width);
};

class AlphaGroup : public Component {
 public:
  float alpha() const { return Clamp01(alpha_); }
  void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

  bool takes_hits = true;    // Off: hits go through everything in the group.
  bool interactable = true;  // Off: its controls swallow taps.

 private:
  float alpha_ = 1;
  FIELDS(alpha_, takes_hits, interactable);
};

// Clips drawing and hits below it to the node's rectangle.
class RectMask : public Component {};

// Clips drawing below it to the node's image, and hits to its rectangle.
class PictureMask : public Component {
 public:
  bool show_picture = true;
  FIELDS(show_picture);
};

}  // namespace sixkeys
