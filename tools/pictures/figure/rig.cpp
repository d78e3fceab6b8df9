/*
 * Paints one figure from back to front as SVG and returns it as three sheets: the body, the hands
 * again, and the reaching hands. The constructor settles paints and garments; Draw then fills the
 * one shared canvas, which each TakeLayer empties into a sheet, so the order of calls decides what
 * lands where. Artwork for the standard body is bent onto this figure by physique_ just before it
 * is drawn, while the lean and the height above the floor stay out of the drawing and travel as
 * each layer's transform. When figure.only names a wardrobe layer, masks stand in for the body
 * parts that would cover it.
 */
#include "pictures/figure/rig.h"

#include <algorithm>
#include <utility>

#include "pictures/figure/head.h"
#include "pictures/figure/skirt.h"

namespace pictures {
namespace {

// The sheet that a figure is drawn on, and where the pit of its neck is.
constexpr Point kSheet{1600, 2400}, kNeck{800, 600};
constexpr double kPatternTile = 72;
constexpr std::array kLayers{"",    "body",    "hair",  "hair_back", "hair_front",
                             "top", "bottoms", "dress", "shoes",     "extra"};

struct Worn {
  // Points into the figure's own list, so the figure has to outlive the Rig.
  const Garment& garment;
  Paints paints;
};

class Rig {
 public:
  Rig(const Cast& cast, const Figure& figure)
      : cast_(cast), figure_(figure), physique_(figure), head_(cast, figure, canvas_) {
    if (!std::ranges::count(kLayers, figure.only)) Fail("only= takes one of{}", fmt::join(kLayers, " "));
    // Must come before the garments, whose paints start as a copy of skin_.
    AddPaint(skin_, "skin", figure.skin);
    for (const Garment& garment : figure.garments)
      if (Shows(garment.slot) || Shows(garment.slot + "_front") || Shows("body"))
        worn_.push_back({garment, PaintsOf(garment)});
  }

  // Meant to run once for each Rig: the constructor has already put the garments' patterns on the
  // canvas, and they leave with the first sheet. The later sheets hold only hands, which are
  // painted with skin_ and need no patterns.
  DrawnFigure Draw() {
    figure_.only == "hair" ? DrawHairAsOneLayer() : DrawBody();
    const Transform place = Placement();
    DrawnFigure drawn{.body = TakeLayer(),
                      .head = place(physique_.Head()({})),
                      .grip = place(physique_.InSpace(figure_.pose.grip))};
    for (const int side : {0, 1})
      if (!figure_.pose.arms[side].behind) DrawHand(side);
    drawn.hands = TakeLayer();
    for (const int side : {0, 1})
      if (figure_.pose.arms[side].reaching) DrawHand(side);
    drawn.reaching_hands = TakeLayer();
    Measure(drawn, place);
    return drawn;
  }

 private:
  bool Shows(const std::string& layer) const { return figure_.only.empty() || figure_.only == layer; }

  Transform Placement() const {
    const Pose& pose = figure_.pose;
    // The rightmost step applies first. A figure leaning more than 45 degrees counts as lying: it
    // turns about the point 450 below the neck, and its feet no longer matter. Otherwise the soles
    // are brought to the floor before the lean turns the figure about (0, 0). With Floor() at 1000
    // and a rise of 50, a sole at y = 1000 lands at -50, which is 50 above the floor.
    if (std::abs(pose.lean) > 45)
      return Transform::Move({0, -170}) * Transform::Rotate(pose.lean) * Transform::Move({0, -450});
    return Transform::Rotate(pose.lean) * Transform::Move({0, -physique_.Floor() - pose.rise});
  }

  void Measure(DrawnFigure& drawn, const Transform& place) const {
    // Both sides start at the head rather than at 0, which a lying figure need not reach. The top
    // may start at 0, the floor. Limb margins shrink with girth, so that at 0.52 an elbow's 45
    // becomes 23.4.
    drawn.left = drawn.right = drawn.head.x;
    const auto include = [&](Point point, double margin) {
      drawn.left = std::min(drawn.left, point.x - margin);
      drawn.right = std::max(drawn.right, point.x + margin);
      drawn.top = std::min(drawn.top, point.y - margin);
    };
    include(drawn.head, 165);
    for (const int side : {0, 1}) {
      include(place(physique_.Arm(side).joints[1]), 45 * physique_.girth);
      include(place(physique_.Hand(side)({0, 80})), 50 * physique_.girth);
      include(place(physique_.Foot(side)({0, 40})), 70 * physique_.girth);
    }
  }

  Layer TakeLayer() {
    // The viewBox starts at (-800, -600), which puts the pit of the neck at (800, 600) on the
    // sheet. The transform returned below takes that offset off again before it places the figure.
    // Taking the text with exchange leaves the canvas blank for the next sheet.
    const std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="{2} {3} {0} {1}" )"
        R"(stroke-linecap="round" stroke-linejoin="round">{4}</svg>)",
        kSheet.x, kSheet.y, -kNeck.x, -kNeck.y, std::exchange(canvas_.svg, ""));
    return {Finish({.size = kSheet, .svg = svg, .clipped = false}),
            Placement() * Transform::Move(kNeck * -1)};
  }

  Paints PaintsOf(const Garment& garment) {
    Paints paints = skin_;
    AddPaint(paints, "main", garment.main);
    AddPaint(paints, "trim", garment.trim);
    if (garment.main.r + garment.main.g + garment.main.b < 1.1) paints["ink"] = "#2a2030";
    if (garment.pattern.empty()) return paints;
    const std::string id = canvas_.NewId();
    // The ground runs from -9 to 90, past the 72 of the tile on all sides, so that it is filled
    // right up to its edges.
    canvas_.svg += fmt::format(
        R"(<pattern id="{0}" patternUnits="userSpaceOnUse" width="{1}" height="{1}"><rect x="-9" y="-9" width="99" )"
        R"(height="99" fill="{2}"/>)",
        id, kPatternTile, paints["main"]);
    canvas_.Draw(cast_.Piece("pattern_" + garment.pattern), paints);
    canvas_.svg += "</pattern>";
    // Only now may the plain colour be replaced: the tile's ground and its artwork were painted
    // with it, and a tile filled with its own pattern would refer to itself.
    paints["main"] = "url(#" + id + ")";
    return paints;
  }

  // Later calls cover earlier ones. Arms behind are finished before the trunk is drawn. Arms in
  // front are split around the head: the upper arms go under it and the forearms over it, so that
  // a hand can lie on the face.
  void DrawBody() {
    if (figure_.only.empty()) DrawGround();
    if (Shows("hair_back") && !figure_.pose.from_behind) OnHead([&] { head_.DrawBackHair(); });
    HiddenByBody(true, [&] {
      for (const Worn& worn : worn_) DrawOnTrunk(worn.garment.under, worn.paints);
    });
    for (const int side : {0, 1})
      for (const Covering& covering : Sleeves()) physique_.Arm(side).DrawSilhouette(canvas_, covering);
    DrawUpperArms(true);
    DrawForearms(true);
    HiddenByBody(false, [&] { DrawLegsAndTrunk(); });
    // The trunk has just covered the shoulders of the arms behind, so the outermost sleeve is
    // drawn there once more. Bare shoulders are left to DrawLegsAndTrunk, which puts them under
    // the clothes.
    for (const int side : {0, 1})
      if (IsBehind(side) && !Sleeves().empty() && !BareArms())
        physique_.Arm(side).DrawRoot(canvas_, Sleeves().back());
    DrawUpperArms(false);
    OnHead([&] { DrawHead(); });
    DrawForearms(false);
  }

  void DrawHairAsOneLayer() {
    HiddenByBody(true, [&] { OnHead([&] { head_.DrawBackHair(); }); });
    OnHead([&] { DrawHead(); });
  }

  // A wardrobe layer lies over the body, so it needs a hole where the face, or the trunk too, should be in
  // front, and so should bare arms.
  void HiddenByBody(bool by_trunk, const std::function<void()>& draw) {
    // With the body in the picture, the order of drawing already hides what it should, and no mask
    // is needed.
    if (Shows("body")) return draw();
    Art body = Warped(cast_.Piece("face"), physique_.Head());
    if (by_trunk) {
      body.push_back(Warped(cast_.Piece("ears"), physique_.Head()).front());
      body.push_back(
          Warped(cast_.Piece("trunk_cutout"), [&](Point p) { return physique_.OnTrunk(p); }).front());
    }
    // The whole of the arm's outline stays in sight, as it does over the top of a figure drawn whole.
    for (const int side : {0, 1})
      if (OverBareArms() && !IsBehind(side))
        body.push_back({.path = physique_.Arm(side).Silhouette(Skin()), .width = 2 * kLineWidth});
    // The stroke round the bare arms is two line widths wide and centred on their outline, so it
    // clears one line width outside them as well.
    MaskedOut(body, draw);
  }

  // Draws nothing where the shapes are.
  void MaskedOut(Art hidden, const std::function<void()>& draw) {
    // In an SVG mask white shows and black hides. The white rectangle covers the same area as the
    // sheet, and the shapes are a copy, so blackening them leaves the artwork as it was. Each mask
    // has an id of its own because one sheet can hold several.
    for (Shape& shape : hidden) shape.fill = shape.stroke = "black";
    const std::string id = canvas_.NewId();
    canvas_.svg +=
        fmt::format(R"(<mask id="{}"><rect x="-800" y="-600" width="1600" height="2400" fill="white"/>)", id);
    canvas_.Draw(hidden, {});
    canvas_.svg += fmt::format(R"svg(</mask><g mask="url(#{})">)svg", id);
    draw();
    canvas_.EndGroup();
  }

  void DrawGround() {
    if (std::abs(figure_.pose.lean) > 45) return;
    const double middle = (physique_.Leg(0).joints[2].x + physique_.Leg(1).joints[2].x) / 3;
    // On tiptoe the shadow stays on the floor, below the feet.
    const double floor = physique_.Floor() + figure_.pose.rise;
    canvas_.Shade(Path::Ellipse({middle, floor - 8}, Point{230, 32} * physique_.girth));
    const std::string& seat = figure_.pose.seat;
    if (seat.empty() || seat == "none") return;
    canvas_.Draw(Warped(cast_.Piece("seat_" + seat), [&](Point p) { return physique_.InSpace(p); }), {});
  }

  void OnHead(const std::function<void()>& draw) {
    const Transform t = physique_.Head();
    // SVG's matrix() lists its numbers by columns, so yx goes before xy. Head() only moves and
    // turns, which leaves line widths inside the group unchanged.
    canvas_.svg += fmt::format(R"svg(<g transform="matrix({})">)svg",
                               fmt::join(std::array{t.xx, t.yx, t.xy, t.yy, t.x0, t.y0}, " "));
    draw();
    canvas_.EndGroup();
  }

  void DrawHead() {
    if (figure_.pose.from_behind) {
      head_.DrawRear();
    } else {
      if (Shows("body")) head_.DrawFace();
      if (Shows("hair_front") || Shows("hair")) head_.DrawFrontHair();
    }
    for (const Worn& worn : worn_)
      if (!worn.garment.head.empty()) head_.DrawWorn(worn.garment.head, worn.paints);
  }

  void DrawOnTrunk(const std::string& piece, const Paints& paints) {
    if (piece.empty()) return;
    Art art = cast_.Piece(piece, figure_.male);
    if (figure_.pose.from_behind) std::erase_if(art, [](const Shape& shape) { return !shape.base; });
    // Mirrored before OnTrunk bends it; afterwards, the mirror would reverse the figure's turn and
    // sway as well.
    art = Warped(art, Transform::Scale(figure_.flipped ? -1 : 1, 1));
    const Art& shading = cast_.Piece("trunk_shading", figure_.male);
    const auto last_base =
        std::find_if(art.rbegin(), art.rend(), [](const Shape& shape) { return shape.base; });
    // Shading goes right after the last base shape, below the details: with base, base, detail it
    // becomes the third. The base() of a reverse iterator already points one past its element,
    // which is the place to insert. Art without a base shape gets no shading.
    if (last_base != art.rend()) art.insert(last_base.base(), shading.begin(), shading.end());
    canvas_.Draw(Warped(art, [&](Point p) { return physique_.OnTrunk(p); }), paints);
  }

  Covering Skin() const { return {.paint = skin_.at("skin"), .cloth = false}; }

  // Places along a limb run from 0 at its root through 1 at the middle joint to 2 at the end.
  // Looseness and end radius follow girth, so that clothes fit thinner limbs too. PaintsOf sets
  // main and trim for each garment, so at() finds them.
  Covering Cloth(const Worn& worn, double from, double to) const {
    const Garment& g = worn.garment;
    return {worn.paints.at(g.trim_sleeves ? "trim" : "main"),
            from,
            to,
            g.loose * physique_.girth,
            g.end_radius * physique_.girth,
            g.cuffs ? worn.paints.at("trim") : ""};
  }

  void DrawLegs(const Covering& covering) {
    // Both silhouettes come before any filling, or the second leg's would be painted over the
    // first leg. Side 0 is filled last and lies on top where the legs cross.
    for (const int side : {0, 1}) physique_.Leg(side).DrawSilhouette(canvas_, covering);
    for (const int side : {1, 0}) {
      physique_.Leg(side).DrawUpper(canvas_, covering);
      physique_.Leg(side).DrawLower(canvas_, covering);
    }
  }

  void DrawFeet(const std::string& piece, const Paints& paints) {
    for (const int side : {1, 0}) canvas_.Draw(Warped(cast_.Piece(piece), physique_.Foot(side)), paints);
  }

  void DrawLegsAndTrunk() {
    if (Shows("body")) {
      DrawLegs(Skin());
      DrawFeet("foot", skin_);
      DrawOnTrunk("trunk", skin_);
      // The shoulder of a bare arm behind goes under whatever is worn on the trunk, as the skin does.
      for (const int side : {0, 1})
        if (IsBehind(side) && BareArms()) physique_.Arm(side).DrawRoot(canvas_, Skin());
    }
    // Footwear has a pass of its own, so that trousers and skirts fall over it in whatever order
    // the garments are listed.
    for (const Worn& worn : worn_) {
      if (worn.garment.boot > 0) DrawLegs(Cloth(worn, worn.garment.boot, 2));
      if (!worn.garment.shoe.empty()) DrawFeet(worn.garment.shoe, worn.paints);
    }
    for (const Worn& worn : worn_) DrawGarment(worn);
  }

  void DrawGarment(const Worn& worn) {
    const Garment& g = worn.garment;
    const bool rear = figure_.pose.from_behind;
    // A rear of "none" drops the whole garment, legs and skirt included; any other name replaces
    // only the trunk piece, and an empty one keeps it.
    if (rear && g.rear == "none") return;
    if (g.legs > 0) DrawLegs(Cloth(worn, 0, g.legs));
    DrawOnTrunk(rear && !g.rear.empty() ? g.rear : TrunkPiece(g), worn.paints);
    if (g.skirt > 0) DrawSkirt(canvas_, physique_, g, worn.paints);
    DrawOnTrunk(g.over, worn.paints);
  }

  // A top may have a piece of its own for when nothing with sleeves is worn, and the arms lie bare over it.
  std::string TrunkPiece(const Garment& g) const {
    const bool bare = std::ranges::none_of(worn_, [](const Worn& worn) { return worn.garment.sleeves > 0; });
    return bare && cast_.HasPiece(g.trunk + "_bare") ? g.trunk + "_bare" : g.trunk;
  }

  // From the skin outwards, each cut down to what the ones over it leave showing.
  std::vector<Covering> Sleeves() const {
    std::vector<Covering> all, showing;
    if (Shows("body")) all.push_back(Skin());
    for (const Worn& worn : worn_)
      if (worn.garment.sleeves > 0) all.push_back(Cloth(worn, 0, worn.garment.sleeves));
    double covered = 0;
    // Goes from the outermost inwards, counting on garments being listed from the skin out. Take a
    // shirt with sleeves to 2 under a tunic with sleeves to 0.8: the tunic keeps 0 to 0.8, and the
    // shirt is cut to 0.65 to 2, the 0.15 of overlap keeping a gap from opening at the tunic's
    // edge. With the two swapped, the tunic would not show and is left out.
    for (auto sleeve = all.rbegin(); sleeve != all.rend(); ++sleeve) {
      if (sleeve->to <= covered) continue;
      sleeve->from = std::max(0., covered - 0.15);
      covered = sleeve->to;
      showing.insert(showing.begin(), *sleeve);
    }
    return showing;
  }

  bool BareArms() const {
    // False also when there are no coverings at all, as in a wardrobe layer without sleeves;
    // OverBareArms answers for that case.
    const std::vector<Covering> sleeves = Sleeves();
    return sleeves.size() == 1 && !sleeves.front().cloth;
  }

  // A layer of clothes for the trunk without sleeves lies over the body's layer, whose arms are bare.
  bool OverBareArms() const {
    return (figure_.only == "top" || figure_.only == "dress") && Sleeves().empty();
  }

  // From behind, both arms count as behind, whatever the pose says, and are drawn before the
  // trunk.
  bool IsBehind(int side) const { return figure_.pose.from_behind || figure_.pose.arms[side].behind; }

  void DrawUpperArms(bool behind) {
    for (const int side : {1, 0}) {
      if (IsBehind(side) != behind) continue;
      // Has to precede the arm, whose skin then covers the inner half of this line.
      if (!behind) OutlineBareShoulder(side);
      for (const Covering& covering : Sleeves()) physique_.Arm(side).DrawUpper(canvas_, covering);
    }
  }

  // A bare arm in front lies over the edge of a sleeveless top. Its outline there, round the shoulder, is
  // what keeps the top from running on under the skin.
  void OutlineBareShoulder(int side) {
    if (!BareArms() && !OverBareArms()) return;
    Path tops;
    for (const Worn& worn : worn_) {
      const Garment& g = worn.garment;
      if ((g.slot != "top" && g.slot != "dress") || g.trunk.empty() || figure_.pose.from_behind) continue;
      Art art =
          Warped(cast_.Piece(TrunkPiece(g), figure_.male), Transform::Scale(figure_.flipped ? -1 : 1, 1));
      // The same mirror and bend as in DrawOnTrunk, so that the clip matches the cloth as it was
      // drawn.
      for (const Shape& shape : Warped(art, [&](Point p) { return physique_.OnTrunk(p); }))
        if (shape.base) tops.Add(shape.path);
    }
    if (tops.Data().empty()) return;
    canvas_.BeginClip(tops);
    const auto outline = [&] { physique_.Arm(side).DrawRootOutline(canvas_, Skin(), 0.3); };
    // Over a layer, with no arm drawn after it to cover its inner half.
    if (OverBareArms())
      MaskedOut({{.path = physique_.Arm(side).Silhouette(Skin()), .width = 0}}, outline);
    else
      outline();
    canvas_.EndGroup();
  }

  void DrawForearms(bool behind) {
    for (const int side : {1, 0}) {
      if (IsBehind(side) != behind) continue;
      const auto draw = [&](bool cloth) {
        for (const Covering& covering : Sleeves())
          if (covering.cloth == cloth) physique_.Arm(side).DrawLower(canvas_, covering);
      };
      // Skin, hand, then cloth, so that the end of a sleeve lies over the wrist.
      draw(false);
      DrawHand(side);
      draw(true);
    }
  }

  void DrawHand(int side) {
    const std::string& hand = figure_.pose.arms[side].hand;
    // A cartoon has the mitten for every kind of hand, but "none" still draws nothing.
    if (!Shows("body") || hand == "none") return;
    canvas_.Draw(Warped(cast_.Piece(figure_.chibi ? "hand_mitten" : "hand_" + hand), physique_.Hand(side)),
                 skin_);
  }

  const Cast& cast_;
  const Figure& figure_;
  Physique physique_;
  // Declared before head_, which is handed the canvas while it is being built.
  Canvas canvas_;
  HeadPainter head_;
  Paints skin_;
  std::vector<Worn> worn_;
};

}  // namespace

DrawnFigure DrawFigure(const Cast& cast, const Figure& figure) { return Rig(cast, figure).Draw(); }

}  // namespace pictures
