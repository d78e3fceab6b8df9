#include "pictures/figure/skirt.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <optional>
#include <utility>

namespace pictures {
namespace {

constexpr Point kWaist{80, 305};

// A line across the cloth, from left to right.
struct Row {
  Point left, right;

  Point At(double share) const { return left.Towards(right, share); }
};

class Skirt {
 public:
  Skirt(const Physique& physique, const Garment& garment) : physique_(physique), garment_(garment) {
    // A puffed skirt stands out from the hips at once, as over a petticoat, rather than following them down.
    const std::array<std::pair<Point, double>, 4> sides{
        {{kWaist, 0}, {{108, 380}, 0.75}, {{126, 460}, 1}, {{122, 525}, 1}}};
    for (auto [side, puff] : sides) rows_.push_back(OnTrunk(side + Point{puff * garment.puff, 0}));
    const double length = garment.skirt, knee = std::min(1., length * 0.6);
    rows_.push_back(AcrossLegs(knee, garment.flare * knee / length));
    rows_.push_back(AcrossLegs(length, garment.flare));
    if (length > 1)
      for (const int side : {0, 1})
        if (Kneels(physique_.Leg(side))) kneeling_ = side;
    if (kneeling_) HangFromKnee();
  }

  Path Outline() const {
    std::vector<Point> points{OnHem(0.2), OnHem(0.5), OnHem(0.8)};
    for (const Row& row : rows_) points.insert(points.end(), {row.left, row.right});
    if (garment_.narrow < 1) return Path::Around(points);
    if (kneeling_) {
      // The cloth goes round the raised knee.
      const Limb leg = physique_.Leg(*kneeling_);
      const double reach = KneeReach(leg), sign = Front();
      for (const double degrees : {-165, -130, -95, -60, -25, 0}) {
        const double angle = degrees * std::numbers::pi / 180;
        points.push_back(leg.joints[1] + Point{sign * std::cos(angle), std::sin(angle)} * reach);
      }
    }
    for (const int side : {0, 1}) {
      const Limb leg = physique_.Leg(side);
      const Point up = Point{leg.Direction(0).y, -leg.Direction(0).x};
      for (const double place : {0.3, std::min(1., garment_.skirt)})
        for (const double sign : {-1, 1})
          points.push_back(leg.At(place) + up * (sign * (leg.Radius(place) + 12)));
    }
    return Path::Around(points);
  }

  Path Fold(double share, double width = 0) const {
    const Point top = rows_[0].At(share).Towards(rows_[1].At(share), 0.6), bend = rows_[4].At(share);
    const Point below{0, 30};
    Path fold;
    fold.Move(top).Curve(bend, OnHem(share) + below);
    if (width > 0) fold.Line(OnHem(share + width) + below).Curve(rows_[4].At(share + width / 2), top).Close();
    return fold;
  }

  bool Kneeling() const { return kneeling_.has_value(); }

  Path Hem() const {
    const Point up{0, -34 * physique_.girth};
    Path band;
    band.Move(OnHem(-0.1) + up).Smooth({OnHem(0.2) + up, OnHem(0.5) + up, OnHem(0.8) + up, OnHem(1.1) + up});
    return band.Line(OnHem(1.1) - up * 3).Line(OnHem(-0.1) - up * 3).Close();
  }

 private:
  Row Narrowed(Row row) const {
    return {row.At((1 - garment_.narrow) / 2), row.At((1 + garment_.narrow) / 2)};
  }

  Row OnTrunk(Point side) const {
    side.x += garment_.loose;
    return Narrowed({physique_.OnTrunk({-side.x, side.y}), physique_.OnTrunk(side)});
  }

  Row AcrossLegs(double place, double flare) const {
    const Point down =
        (physique_.Leg(0).Direction(place) + physique_.Leg(1).Direction(place) + Point{0, 0.6}).Unit();
    std::vector<Point> edges;
    for (const int side : {0, 1}) {
      const Limb leg = physique_.Leg(side);
      const Point across =
          Point{down.y, -down.x} * (leg.Radius(place) + (10 + garment_.loose + flare) * physique_.girth);
      edges.insert(edges.end(), {leg.At(place) - across, leg.At(place) + across});
    }
    const auto [left, right] = std::ranges::minmax(edges, {}, [&](Point p) { return p.Cross(down); });
    const auto off_floor = [&](Point p) { return Point{p.x, std::min(p.y, physique_.Floor() - 20)}; };
    return Narrowed({off_floor(left), off_floor(right)});
  }

  // Down on one knee with the other raised: a shin that stands under a knee above the hip.
  static bool Kneels(const Limb& leg) {
    return leg.joints[1].y < leg.joints[0].y && leg.joints[2].y > leg.joints[1].y + 200;
  }

  double KneeReach(const Limb& leg) const { return leg.Radius(1) + (12 + garment_.loose) * physique_.girth; }

  // 1 if the raised knee is on the right of the picture.
  double Front() const {
    const Limb raised = physique_.Leg(*kneeling_), other = physique_.Leg(1 - *kneeling_);
    return raised.joints[1].x >= other.joints[1].x ? 1 : -1;
  }

  // What is left below the raised knee falls straight from its front, flaring a little, and at the back the
  // hem comes down to rest on the floor, rather than both running along the shins.
  void HangFromKnee() {
    const Limb leg = physique_.Leg(*kneeling_);
    const Point knee = leg.joints[1];
    const double sign = Front(), floor = physique_.Floor() - 20;
    const double drop = (garment_.skirt - 1) * (leg.joints[2] - knee).Length();
    const Point front{knee.x + sign * (KneeReach(leg) + garment_.flare * 0.3 * physique_.girth),
                      std::min(knee.y + drop, floor)};
    Row& hem = rows_.back();
    Point& back = sign > 0 ? hem.left : hem.right;
    back.y = std::max(back.y, floor);
    (sign > 0 ? hem.right : hem.left) = front;
    // Across the knees the cloth lies over the top of the raised one.
    Row& knees = rows_[4];
    (sign > 0 ? knees.right : knees.left) = knee + Point{sign * 0.5, -0.87} * KneeReach(leg);
  }

  Point OnHem(double share) const {
    const Row& hem = rows_.back();
    const Point across = hem.right - hem.left;
    return hem.At(share) + Point{-across.y, across.x} * (share * (1 - share) * 0.26);
  }

  const Physique& physique_;
  const Garment& garment_;
  std::vector<Row> rows_;
  std::optional<int> kneeling_;  // The side whose knee is raised.
};

void DrawCloth(Canvas& canvas, const Skirt& skirt, const Garment& garment, const Paints& paints) {
  const Path outline = skirt.Outline();
  canvas.Fill(outline, paints.at("main"));
  canvas.BeginClip(outline);
  if (garment.hem) canvas.Fill(skirt.Hem(), paints.at("trim"));
  for (int pleat = 1; pleat <= garment.pleats; ++pleat) {
    const double share = pleat / (garment.pleats + 1);
    canvas.Shade(skirt.Fold(share, std::min(0.06, 0.3 / garment.pleats)));
    canvas.Stroke(skirt.Fold(share), 2.2, garment.pleats == 1 ? 1 : 0.4);
  }
  // The side in shadow, but for the cloth that falls from a raised knee, which faces the light.
  if (!skirt.Kneeling()) canvas.Shade(skirt.Fold(0.88, 0.5));
  canvas.EndGroup();
  canvas.Stroke(outline, kLineWidth);
}

}  // namespace

void DrawSkirt(Canvas& canvas, const Physique& physique, const Garment& garment, const Paints& paints) {
  if (garment.sheer <= 0) return DrawCloth(canvas, Skirt(physique, garment), garment, paints);
  // Gauze: a lining to above the knee, and over it the whole skirt, through which the lining and the legs
  // below it show.
  Garment lining = garment;
  lining.skirt = std::min(garment.skirt, 0.9);
  lining.flare = garment.flare * lining.skirt / garment.skirt;
  lining.pleats = 0;
  lining.hem = false;
  DrawCloth(canvas, Skirt(physique, lining), lining, paints);
  canvas.svg += fmt::format(R"svg(<g opacity="{}">)svg", garment.sheer);
  DrawCloth(canvas, Skirt(physique, garment), garment, paints);
  canvas.EndGroup();
}

}  // namespace pictures
