/*
 * Draws the parts of a head by taking pieces from the Cast, bending them with Turned and inking
 * them with one of two sets of paints. The constructor writes the gradients into the canvas and
 * keeps references to the cast, figure and canvas, which must outlive the painter. Later drawing
 * covers earlier, so the back hair goes before the face and the front hair after it. DrawRear does
 * the work of all three for a head seen from behind.
 */
#include "pictures/figure/head.h"

#include "pictures/figure/physique.h"

namespace pictures {
namespace {

constexpr Point kEye{48, 21};
// Lids close towards this height: with lids at 0.5, a point at y 14 moves to 34 - 20 * 0.5 = 24.
constexpr double kLowerLid = 34;

// Returns the paint.
std::string AddGradient(Canvas& canvas, double top, double bottom, Colour first, Colour middle, Colour last) {
  // A fresh id keeps heads on the same canvas from sharing a gradient. User space coordinates make
  // the shading run across the whole head instead of starting anew in each lock.
  const std::string id = canvas.NewId();
  canvas.svg += fmt::format(
      R"(<linearGradient id="{}" gradientUnits="userSpaceOnUse" x1="0" x2="0" y1="{}" y2="{}"><stop stop-color="{}"/>)"
      R"(<stop offset=".4" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)",
      id, top, bottom, first.Hex(), middle.Hex(), last.Hex());
  return "url(#" + id + ")";
}

}  // namespace

HeadPainter::HeadPainter(const Cast& cast, const Figure& figure, Canvas& canvas)
    : cast_(cast), figure_(figure), canvas_(canvas), manly_(figure.male && !figure.chibi) {
  const Colour hair = figure.hair_colour, eyes = figure.eye_colour, ink = ToColour("3c2632");
  AddPaint(paints_, "skin", figure.skin);
  AddPaint(paints_, "eyes", eyes);
  paints_["iris"] = AddGradient(canvas, 0, 42, eyes.Towards(ink, 0.75), eyes.Towards(ink, 0.2), eyes.Lit());
  paints_["brow"] = hair.Towards(ink, 0.5).Hex();
  AddPaint(hair_paints_, "hair", hair);
  hair_paints_["main"] = AddGradient(canvas, -150, 130, hair.Towards(hair.Lit(), 0.4), hair, hair.Shaded());
  hair_paints_["deep"] = hair.Shaded().Shaded().Hex();
  hair_paints_["ink"] = hair.Towards(ink, 0.78).Hex();
}

// `depth` is 1 for what lies on the face, and less than 0 for what is behind it.
Art HeadPainter::Turned(const Art& art, double depth) const {
  const double turn = figure_.pose.turn;
  // A head bowed with the trunk looks down: what lies on the face sinks towards the chin.
  const double nod = 55 * std::sin(figure_.pose.bow * std::numbers::pi / 180);
  return Warped(art, [&](Point p) {
    // The figure as a whole is mirrored later: this keeps partings and clips on their own side.
    if (figure_.flipped) p.x = -p.x;
    // On the face the shift fades towards the edge, as on a ball. With turn and depth 1, a point
    // at x 0 moves by 22 and one at x 59 by 22 * 0.75 = 16.5, before the slight narrowing. The max
    // stops points beyond the edge from moving backwards. Behind the face the shift is even and
    // goes the other way.
    const double roundness = depth > 0 ? std::max(0., 1 - p.x * p.x / (118 * 118)) : 1;
    const double height = depth > 0 ? std::max(0., 1 - p.y * p.y / (120 * 120)) : 1;
    p.y += nod * depth * height;
    p.x = p.x * (1 - 0.04 * std::abs(turn)) + turn * depth * 22 * roundness;
    // A chibi head is wider and its lower part is squeezed: y 40 stays, 100 becomes 86 and 180
    // becomes 118.
    if (figure_.chibi)
      p = {p.x * 1.1, p.y < 50 ? p.y : p.y < 120 ? 50 + (p.y - 50) * 0.72 : 100 + (p.y - 120) * 0.3};
    return p;
  });
}

Art HeadPainter::Feature(const std::string& piece) const { return Turned(cast_.Piece(piece, manly_), 1); }

// Points below y 100 slide sideways in proportion to their drop. If the angles add up to 45
// degrees, the slope is 1 and a point at y 130 moves by 30.
Art HeadPainter::Hair(const std::string& layer) const {
  // Long hair hangs down, however the head is tilted.
  const double slope = std::tan((figure_.pose.tilt + Physique(figure_).BowSeen()) * std::numbers::pi / 180);
  return Warped(Turned(cast_.Piece(figure_.hair + "_" + layer), layer == "front" ? 0.9 : -0.25),
                [&](Point p) { return Point{p.x + slope * std::max(0., p.y - 100), p.y}; });
}

// The slant pivots at 58 from the middle: with 0.5, points at x 38 and -38 sink by 10 and those at
// 78 and -78 rise by 10. It relies on a face symmetrical about x 0, so it is done before Turned.
Art HeadPainter::Brows() const {
  const Face& face = figure_.face;
  const auto express = [&](Point p) {
    return Point{p.x, p.y - face.brow_lift - face.brow_slant * (std::abs(p.x) - 58)};
  };
  return Turned(Warped(cast_.Piece("brows", manly_), express), 1);
}

void HeadPainter::DrawEye(int side) {
  const Face& face = figure_.face;
  const double sign = side == 0 ? -1 : 1, size = figure_.chibi ? 1.14 : 1;
  // Turned will negate x for a flipped figure. Negating the gaze first cancels that, so it keeps
  // to the same side as the turn.
  const Point gaze{(face.gaze.x + 2 * figure_.pose.turn) * (figure_.flipped ? -1 : 1), face.gaze.y};
  // A copy, since the piece in the cast must stay as it is for other eyes.
  Art eye = cast_.Piece("eye_" + face.eyes[side], figure_.male);
  for (Shape& shape : eye)
    shape.path = shape.path.Warped([&](Point p) {
      if (!shape.iris) p.y = kLowerLid + (p.y - kLowerLid) * face.lids - face.eye_slant * (p.x - kEye.x);
      p = (p - kEye) * (shape.iris ? size * face.pupil : size);
      // The piece is drawn for the right of the picture, and the other eye mirrors it about its
      // own centre. A glint keeps its x offset unmirrored.
      return Point{sign * kEye.x + p.x * (shape.glint ? 1 : sign), kEye.y + p.y} +
             (shape.iris ? gaze : Point{});
    });
  canvas_.Draw(Turned(eye, 1), paints_);
}

void HeadPainter::DrawBackHair() { canvas_.Draw(Hair("back"), hair_paints_); }

void HeadPainter::DrawFace() {
  // The ears come first so that the face covers their inner edge.
  canvas_.Draw(Turned(cast_.Piece("ears"), -0.45), paints_);
  const Art face = Feature("face");
  canvas_.Draw(face, paints_);
  if (figure_.only.empty()) {
    // The fringe casts its shadow on the skin alone. The first shape of the face piece serves as
    // the clip, so it has to be the outline of the face.
    canvas_.BeginClip(face.front().path);
    for (const Shape& lock : Hair("front"))
      if (lock.base) canvas_.Shade(lock.path.Warped(Transform::Move({-2, 11})));
    canvas_.EndGroup();
  }
  for (const int side : {0, 1}) DrawEye(side);
  canvas_.Draw(Brows(), paints_);
  // A depth above 1 moves the nose further than the cheeks when the head turns.
  if (!figure_.chibi) canvas_.Draw(Turned(cast_.Piece("nose", manly_), 1.3), paints_);
  const Transform lower = Transform::Move({0, manly_ ? 9. : figure_.chibi ? -6. : 0.});
  canvas_.Draw(Turned(Warped(cast_.Piece("mouth_" + figure_.face.mouth, manly_), lower), 1.05), paints_);
  for (const std::string& extra : figure_.face.extras) canvas_.Draw(Feature(extra), paints_);
}

void HeadPainter::DrawShiny(Art hair) {
  for (const Shape& shape : Turned(cast_.Piece("hair_shine"), 0.9)) hair.push_back(shape);
  canvas_.Draw(hair, hair_paints_);
}

void HeadPainter::DrawFrontHair() {
  DrawShiny(Hair("front"));
  if (!figure_.only.empty()) return;
  // Brows show faintly through the fringe, or half the expression would be lost.
  Art brows = Brows();
  for (Shape& brow : brows) brow.opacity = ".55";
  canvas_.Draw(brows, paints_);
}

void HeadPainter::DrawRear() {
  canvas_.Draw(Turned(cast_.Piece("ears"), 0), paints_);
  Art hair = Hair("back");
  // The bases of the front hair go underneath the back hair, to fill out the shape of the head.
  for (const Shape& lock : Hair("front"))
    if (lock.base) hair.insert(hair.begin(), lock);
  for (Shape& shape : hair) shape.fill = shape.base ? "$main" : shape.fill;
  // Done before the rear strands are added, so that clipped shapes among those are kept.
  std::erase_if(hair, [](const Shape& shape) { return shape.clipped; });
  for (const Shape& strand : Turned(cast_.Piece("hair_rear"), 0)) hair.push_back(strand);
  DrawShiny(hair);
}

void HeadPainter::DrawWorn(const std::string& piece, const Paints& paints) {
  Art art = Feature(piece);
  // From behind, just the ground of the piece is left.
  if (figure_.pose.from_behind) std::erase_if(art, [](const Shape& shape) { return !shape.base; });
  canvas_.Draw(art, paints);
}

}  // namespace pictures
