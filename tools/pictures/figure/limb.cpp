/*
 * Draws a limb bone by bone, stroking outlines first and then painting fills over their inner
 * halves. A Stretch cuts a covering down to one bone and builds the paths for it, taking positions
 * and widths from Limb. It holds references to both, so it must not outlive them. The passes of
 * Limb choose which outlines to stroke and where to leave them open, so that no line crosses a
 * joint.
 */
#include "pictures/figure/limb.h"

#include <algorithm>

namespace pictures {
namespace {

// Outlines are stroked at twice the width and half covered by the fill, so that bones merge at their joint.
constexpr double kOutline = 2 * kLineWidth;

// The stretch of a covering that lies on one bone.
class Stretch {
 public:
  // A covering from 0 to 1.4 gives 0 to 1 on the first bone and 1 to 1.4 on the second. The first
  // then ends round, to fill the bend at the joint. The members are initialised in the order of
  // their declaration, so from_ and to_ must stay declared before the two flags that read them.
  Stretch(const Limb& limb, const Covering& covering, int bone, double skip = 0)
      : limb_(limb),
        covering_(covering),
        from_(std::max(covering.from, bone + skip)),
        to_(std::min(covering.to, bone + 1.)),
        along_(limb.Direction(bone + 0.5)),
        round_start_(from_ == bone),
        round_end_(to_ == 1 && covering.to > 1) {}

  // A sleeve that ends at 0.6 has nothing on the second bone: from_ is 1 and to_ is 0.6.
  bool Exists() const { return from_ < to_; }

  // Left open at the start, so that stroking it draws no line across the joint.
  Path Sides() const {
    Path path;
    path.Move(Edge(from_, 1)).Smooth(Side(from_, to_, 1));
    // The middle of the curve reaches three quarters of the way to its control points: 1.33 gives
    // about one radius, nearly a half circle, and 0.3 a shallow hem.
    Cap(path, to_, 1, round_end_ ? 1.33 : 0.3);
    return path.Smooth(Side(to_, from_, -1));
  }

  // Round the start, from one side to the other, without the line across the end.
  Path Rim() const {
    Path path;
    path.Move(Edge(to_, -1)).Smooth(Side(to_, from_, -1));
    Cap(path, from_, -1, round_start_ ? 1.33 : -0.3);
    return path.Smooth(Side(from_, to_, 1));
  }

  Path Whole() const {
    Path path = Sides();
    Cap(path, from_, -1, round_start_ ? 1.33 : -0.3);
    return path.Close();
  }

  // The shadow goes over the cuff as well as the cloth, so it has to come after both.
  void Paint(Canvas& canvas) const {
    canvas.Fill(Whole(), covering_.paint);
    // min returned one of its arguments unchanged, so the exact comparison holds. It keeps a cuff
    // off the first bone when the cloth runs on past the joint.
    const bool ends_here = to_ == covering_.to;
    if (ends_here && !covering_.cuff.empty()) DrawCuff(canvas);
    canvas.Shade(Shadow());
    if (covering_.cloth && from_ == 1) canvas.Stroke(Creases(), 2.2, 0.45);
  }

 private:
  // At right angles to the bone: for a limb that hangs straight down, side 1 is the right of the
  // picture. A side between -1 and 1 lies within the limb.
  Point Edge(double place, double side) const {
    return limb_.At(place) + Point{along_.y, -along_.x} * (side * limb_.Radius(place, covering_));
  }

  // The start is left out, since the path is already there.
  std::vector<Point> Side(double from, double to, double side) const {
    return {Edge(std::lerp(from, to, 0.25), side), Edge(std::lerp(from, to, 0.5), side),
            Edge(std::lerp(from, to, 0.75), side), Edge(to, side)};
  }

  void Cap(Path& path, double place, double side, double bulge) const {
    const Point out = along_ * (side * bulge * limb_.Radius(place, covering_));
    path.Curve(Edge(place, side) + out, Edge(place, -side) + out, Edge(place, -side));
  }

  // On the side that faces down and to the right.
  Path Shadow() const {
    const double side = along_.y - along_.x > 0 ? 1 : -1;
    Path path;
    path.Move(Edge(from_, side))
        .Smooth(Side(from_, to_, side))
        .Line(Edge(to_, side * (round_end_ ? 0.8 : 0.45)));
    return path.Curve(Edge((from_ + to_) / 2, side * 0.15), Edge(from_, side * (from_ == 0 ? 1 : 0.8)))
        .Close();
  }

  Path Creases() const {
    Path path;
    path.Move(Edge(1, -0.85)).Curve(Edge(1.05, -0.4), Edge(1.03, 0.15));
    if (to_ > 1.8) path.Move(Edge(to_ - 0.26, 0.85)).Curve(Edge(to_ - 0.18, 0.4), Edge(to_ - 0.17, -0.2));
    return path;
  }

  void DrawCuff(Canvas& canvas) const {
    Stretch cuff = *this;
    // The band is the last 0.11, so from 1.89 for a sleeve that ends at 2, or all of a shorter
    // stretch.
    cuff.from_ = std::max(from_, to_ - 0.11);
    cuff.round_start_ = false;
    canvas.Fill(cuff.Whole(), covering_.cuff);
    canvas.Stroke(cuff.Whole(), 2.4);
  }

  const Limb& limb_;
  const Covering& covering_;
  double from_, to_;
  Point along_;
  bool round_start_, round_end_;
};

}  // namespace

Point Limb::At(double place) const {
  return place <= 1 ? joints[0].Towards(joints[1], place) : joints[1].Towards(joints[2], place - 1);
}

// Place 1 counts as the first bone, which is why Stretch asks at the middle of its bone.
Point Limb::Direction(double place) const {
  return (place <= 1 ? joints[1] - joints[0] : joints[2] - joints[1]).Unit();
}

double Limb::Radius(double place, const Covering& covering) const {
  // Place 1.5 gives step 4 and a mix halfway between radii 4 and 5. The clamp keeps place 2 at
  // step 5, where the mix is all radius 6 and nothing past the end is read.
  const int step = std::clamp(int(place * 3), 0, 5);
  const double fitted = std::lerp(radii[step], radii[step + 1], place * 3 - step) + covering.loose;
  if (covering.end_radius <= 0) return fitted;
  const double straight = std::lerp(radii[0] + covering.loose, covering.end_radius, place / 2);
  // Hanging cloth goes most of the way to the straight line, but never inside the fitted width, so
  // the limb cannot poke through.
  return std::max(fitted, std::lerp(fitted, straight, 0.8));
}

void Limb::DrawSilhouette(Canvas& canvas, const Covering& covering) const {
  if (const Stretch upper(*this, covering, 0); upper.Exists()) canvas.Stroke(upper.Whole(), kOutline);
}

void Limb::DrawUpper(Canvas& canvas, const Covering& covering) const {
  const Stretch upper(*this, covering, 0), outlined(*this, covering, 0, 0.26), lower(*this, covering, 1);
  // Stroked before the upper part is painted, so that its fill hides this line at the joint.
  if (lower.Exists()) canvas.Stroke(lower.Whole(), kOutline);
  // The skipped 0.26 leaves the top of the limb without an outline; DrawRootOutline can supply
  // one.
  if (outlined.Exists()) canvas.Stroke(outlined.Sides(), kOutline);
  if (upper.Exists()) upper.Paint(canvas);
}

void Limb::DrawRoot(Canvas& canvas, Covering covering) const {
  // The covering is a copy, so shortening it does not affect the caller.
  covering.to = 0.2;
  canvas.Fill(Stretch(*this, covering, 0).Whole(), covering.paint);
}

void Limb::DrawRootOutline(Canvas& canvas, Covering covering, double to) const {
  covering.to = to;
  canvas.Stroke(Stretch(*this, covering, 0).Rim(), kOutline);
}

Path Limb::Silhouette(const Covering& covering) const {
  Path path;
  for (const int bone : {0, 1})
    if (const Stretch stretch(*this, covering, bone); stretch.Exists()) path.Add(stretch.Whole());
  return path;
}

void Limb::DrawLower(Canvas& canvas, const Covering& covering) const {
  const Stretch lower(*this, covering, 1), outlined(*this, covering, 1, 0.1);
  // The outline starts a little past the joint, or it would show on the upper part that is already
  // painted.
  if (outlined.Exists()) canvas.Stroke(outlined.Sides(), kOutline);
  if (lower.Exists()) lower.Paint(canvas);
}

}  // namespace pictures
