/*
 * Turns a recipe's shot, pair and cast lines into placed layers and a matching crop of the place.
 * A Director serves one call: it reads the shot, counts the cast, reads the pair and only then the
 * actors, since later steps use what earlier ones stored. Frame then picks one scale and floor for
 * the whole cast, SpaceOut the positions, and Layers the drawing order. Figures keep their own
 * units, with the floor at y = 0 and up negative, until Placed turns them into pixels.
 */
#include "pictures/stage.h"

#include <algorithm>

namespace pictures {
namespace {

// Lengths are in figure units: a head is 230 high and a woman 1,650.
struct Shot {
  // This also picks modes: under 300 the frame starts from the head and ignores raised arms, over
  // 2,000 figures are centred on their whole width. Frame cuts it off just under the floor, so
  // 9,000 means down to the feet.
  double below_head;  // How much must show under the lowest head.
  double above_head;
  double closest;     // The least distance between neighbours.
  double half_width;  // The most of a figure's reach that must show.
  double place_zoom, place_blur;
  double fixed_top = 0, fixed_bottom = 0;  // If set, every figure gets the same scale and floor.
};

const std::map<std::string, Shot> kShots{
    {"face", {205, 22, 265, 165, 1.7, 6}},           {"bust", {400, 40, 300, 260, 1.35, 3}},
    {"half", {700, 60, 320, 420, 1.1, 0}},           {"knee", {1080, 70, 340, 520, 1, 0}},
    {"full", {9000, 90, 380, 2000, 1, 0}},           {"far", {9000, 1500, 420, 2000, 1, 0}},
    {"portrait", {0, 0, 400, 0, 1, 0, -1860, -650}}, {"model", {0, 0, 480, 0, 1, 0, -1900, 50}}};

struct Actor {
  DrawnFigure figure;
  std::vector<Layer> held, emotes;
  Effects effects;
  std::optional<double> x;  // As a share of the picture's width.
  double y = 0, scale = 1;
  bool flipped = false;
  double position = 0;  // On the floor, once the cast is spaced out.

  double Sign() const { return flipped ? -scale : scale; }
};

class Director {
 public:
  Director(const Recipe& recipe, Library& library, Point size)
      : recipe_(recipe), library_(library), size_(size) {}

  Staging Stage(std::optional<Colour> light) {
    recipe_.Read("shot", [&](const std::string& line) { ReadShot(Words(line)); });
    // ReadPair and ReadActor both need the size of the cast before the first actor is read, hence
    // two passes over the same lines.
    recipe_.Read("cast", [&](const std::string&) { ++count_; });
    recipe_.Read("pair", [&](const std::string& name) { ReadPair(name); });
    recipe_.Read("cast", [&](const std::string& line) { actors_.push_back(ReadActor(line, light)); });
    // Frame takes the first and last actor without asking, so an empty cast has to leave here.
    if (actors_.empty()) return {};
    Frame();
    const bool feet_show = floor_ < size_.y;
    const double place_height = size_.y / std::max(size_.y, size_.x * 4 / 3) / shot_.place_zoom;
    // Solved so that place_y + place_height * (floor_ / size_.y - 0.5) is 0.9. A 1600 by 900
    // picture at zoom 1 has a place_height of 900 / 2133.3 = 0.42; with the floor at 0.95 of the
    // height, place_y is 0.9 - 0.42 * 0.45 = 0.71.
    return {Layers(), feet_show ? 0.9 - place_height * (floor_ / size_.y - 0.5) : 0.5, shot_.place_zoom,
            shot_.place_blur};
  }

 private:
  void ReadShot(Words words) {
    const auto name = words.TakeIf([](const std::string& word) { return kShots.contains(word); });
    shot_ = kShots.at(name.value_or("half"));
    centre_ = words.TakeNumber("x").value_or(0.5);
    headroom_ = std::clamp(words.TakeNumber("headroom").value_or(0), 0., 0.9);
    zoom_ = words.TakeNumber("zoom").value_or(1);
    gap_ = words.TakeNumber("gap");
    words.ExpectNoMore();
  }

  void ReadPair(const std::string& name) {
    const auto line = library_.GetCast().Line("pairs", name);
    if (!line) Fail("'{}' is not among the pairs", name);
    if (count_ != 2) Fail("a pair needs a cast of two");
    const auto parts = Split(*line, "|");
    if (parts.size() != 3) Fail("the pair '{}' should read: gap | first | second", name);
    Words settings(parts[0]);
    if (!gap_) gap_ = settings.TakeNumber("gap");
    pair_ = {parts[1], parts[2]};
  }

  Actor ReadActor(const std::string& line, std::optional<Colour> light) {
    // The number of actors read so far is the index of this one, and ReadPair has made sure that
    // there are two. A setting that the line and the pair give with different values leaves one
    // over, which ExpectNoMore rejects.
    Words words(pair_.empty() ? line : line + " " + pair_[actors_.size()]);
    const Cast& cast = library_.GetCast();
    const auto held = words.TakeText("hold");
    Words holding(held ? cast.Line("held", *held).value_or("hold") : "");
    Figure figure = cast.ReadFigure(words, held ? holding.TakeName() : "");
    Actor actor{.effects = words.TakeEffects(),
                .x = words.TakeNumber("x"),
                .y = words.TakeNumber("y").value_or(0),
                .scale = words.TakeNumber("scale").value_or(1)};
    if (!actor.effects.tint) actor.effects.tint = light;
    // Real positions are known only after Frame, which needs the drawn figures, so the turn rests
    // on a guess: 0.17, 0.5 and 0.83 in a cast of three.
    Direct(figure, words, actor.x.value_or(count_ > 1 ? (actors_.size() + 0.5) / count_ : centre_));
    actor.flipped = figure.flipped;
    actor.figure = DrawFigure(cast, figure);
    if (held) Hold(actor, *held, holding, words.TakeNumber("hold_size"), figure.chibi);
    while (const auto emote =
               words.TakeIf([&](const std::string& word) { return cast.Line("emotes", word); }))
      AddEmote(actor, *emote);
    words.ExpectNoMore();
    return actor;
  }

  // Unless told otherwise, people turn towards the middle of the picture.
  void Direct(Figure& figure, Words& words, double x) const {
    const bool left = words.TakeFlag("left"), right = words.TakeFlag("right"),
               front = words.TakeFlag("front");
    const bool free = !left && !right && !front && pair_.empty() && std::abs(x - 0.5) > 0.07;
    const bool flip = words.TakeFlag("flip");
    // Facing front undoes the turn of a gesture, such as a bow's, but not that of a body pose, whose legs are
    // placed for it.
    if (front) figure.pose.turn = figure.pose.body_turn;
    // A turn that the pose brings is kept. Otherwise left and right give 1, a free figure gets
    // 0.55 and one near the middle 0.
    if (figure.pose.turn == 0) figure.pose.turn = left || right ? 1 : free ? 0.55 : 0;
    const bool walking = figure.pose.legs[0].bend != 0;
    // People walking in a group are not turned inwards, or the two halves would walk towards each
    // other.
    figure.flipped = left || flip || (free && x > 0.5 && !(walking && count_ > 1));
  }

  void Hold(Actor& actor, const std::string& name, Words& holding, std::optional<double> size, bool small) {
    const DrawingPtr prop = library_.Find(name.find('/') == name.npos ? "props/" + name : name);
    const double unit = small ? 0.6 : 1,
                 length = size.value_or(holding.TakeNumber("size").value_or(230)) * unit;
    const Point centre =
        actor.figure.grip +
        Point{holding.TakeNumber("x").value_or(0), holding.TakeNumber("y").value_or(0)} * unit;
    // Read from the right: the prop is centred on the origin, scaled by its longer side, rotated
    // and moved to the grip. The hands come after it, so they cover what they hold.
    actor.held = {{prop, Transform::Move(centre) * Transform::Rotate(holding.TakeNumber("rot").value_or(0)) *
                             Transform::Scale(length / std::max(prop->size.x, prop->size.y)) *
                             Transform::Move(prop->size * -0.5)},
                  actor.figure.hands};
    // A thing that runs out of the picture, as a selfie stick to its lens, is framed without.
    if (holding.TakeFlag("beyond")) return;
    actor.figure.top = std::min(actor.figure.top, centre.y - length * 0.45);
    actor.figure.left = std::min(actor.figure.left, centre.x - length * 0.45);
    actor.figure.right = std::max(actor.figure.right, centre.x + length * 0.45);
  }

  // Emotes are not mirrored with the figure, since some are letters.
  void AddEmote(Actor& actor, const std::string& name) {
    Words words(*library_.GetCast().Line("emotes", name));
    const DrawingPtr emote = library_.Find("emotes/" + name);
    const double side = (actor.emotes.size() % 2 == 1) ? -1 : 1;
    const Point offset{side * words.TakeNumber("x").value_or(0), words.TakeNumber("y").value_or(0)};
    // Placed mirrors every layer of a flipped figure. A second mirroring here cancels that for the
    // emote itself, while its offset from the head still changes sides.
    actor.emotes.push_back(
        {emote, Transform::Move(actor.figure.head + offset) * Transform::Scale(actor.flipped ? -1 : 1, 1) *
                    Transform::Move(emote->size * -0.5)});
  }

  // Distance from the figure's spot to its edge on the picture's left (-1) or right (1); flipping
  // swaps the two. The cap lets long arms run out of a close shot: in a face shot without emotes,
  // a reach of 400 counts as 165.
  double Reach(const Actor& actor, int direction) const {
    const DrawnFigure& figure = actor.figure;
    const double reach =
        (direction > 0) != actor.flipped ? figure.right - Middle(actor) : Middle(actor) - figure.left;
    return std::min(std::max(reach + 15, actor.emotes.empty() ? 0. : 230),
                    shot_.half_width + 60 * !actor.emotes.empty());
  }

  // What is centred on the figure's spot: the head in a close shot, else all of it.
  double Middle(const Actor& actor) const {
    const DrawnFigure& figure = actor.figure;
    if (shot_.fixed_top != 0 || !pair_.empty()) return 0;
    return shot_.below_head > 2000 ? (figure.left + figure.right) / 2 : figure.head.x;
  }

  void Frame() {
    double top = 0, bottom = -1e9;
    for (const Actor& actor : actors_) {
      const DrawnFigure& figure = actor.figure;
      top = std::min(top, (shot_.below_head < 300 ? figure.head.y - 165 : figure.top) - shot_.above_head);
      bottom = std::max(bottom, figure.head.y + shot_.below_head);
      if (!actor.held.empty()) bottom = std::max(bottom, figure.grip.y + 170);
    }
    const double under_floor = std::max(0.05 * -top, 36.);
    // Limits what shows below the floor: with top at -1740 that is 87 units, and the 9,000 of a
    // full shot shrinks to it.
    bottom = std::min(bottom, under_floor);
    if (shot_.fixed_top != 0) top = shot_.fixed_top, bottom = shot_.fixed_bottom;

    const double height = size_.y * (1 - headroom_),
                 ends = Reach(actors_.front(), -1) + Reach(actors_.back(), 1);
    const double neighbours = actors_.size() - 1.;
    scale_ = height / (bottom - top);
    // A fixed shot keeps its scale even if a wide cast then runs over the sides.
    if (shot_.fixed_top == 0)
      scale_ = std::min(scale_, size_.x / (ends + neighbours * gap_.value_or(shot_.closest)));
    scale_ *= zoom_;
    // Height to spare shows more of the bodies, but feet stay near the bottom edge.
    const double spare = std::max(0., height - (bottom - top) * scale_);
    // The larger value is the lower floor. With 1,000 pixels of height, no headroom, top at -1740,
    // bottom at 87 and a scale of 0.4, spare is 269: the first term gives 108 + 696 = 804, the
    // second 1000 - 35 - 40 = 925, which wins and keeps the feet low.
    floor_ = std::max(size_.y - height + spare * 0.4 - top * scale_,
                      size_.y - under_floor * scale_ - spare * 0.15);
    SpaceOut(ends);
  }

  void SpaceOut(double ends) {
    const double width = size_.x / scale_, neighbours = actors_.size() - 1.;
    const double widest = (width - ends) / std::max(1., neighbours);
    // Two people in a full shot 800 units wide, with 300 for the ends, could stand 500 apart. 800
    // / 2.4 gives 333, which the next line raises to the shot's 380, since there is room.
    const double gap = gap_.value_or(std::min({widest, width / (neighbours + 1.4), 1.9 * shot_.closest}));
    const double spacing = gap_ ? gap : std::max(gap, std::min(widest, shot_.closest));
    double first = centre_ * width - spacing * neighbours / 2;
    const double least = Reach(actors_.front(), -1),
                 most = width - Reach(actors_.back(), 1) - spacing * neighbours;
    // Slides the row inwards if an end would be cut off. The extra unit admits a row that fills
    // the width but for rounding; one that is clearly too wide stays where it is centred.
    if (least <= most + 1) first = std::max(least, std::min(first, most));
    for (size_t i = 0; i < actors_.size(); ++i)
      actors_[i].position = actors_[i].x ? *actors_[i].x * width : first + i * spacing;
  }

  Layer Placed(const Actor& actor, const std::vector<Layer>& layers) const {
    const Transform place = Transform::Move({actor.position * scale_, floor_ + actor.y * size_.y}) *
                            Transform::Scale(scale_ * actor.Sign(), scale_ * actor.scale) *
                            Transform::Move({-Middle(actor), 0});
    // The layers are joined into one drawing first, so that the effects act on the figure as a
    // whole.
    return {Finish({.size = size_, .layers = layers, .clipped = false}), place, actor.effects};
  }

  // Taller people stand behind shorter ones, and the second of a pair behind the first, but for the hands.
  std::vector<Layer> Layers() const {
    std::vector<const Actor*> order;
    // Reversed, so that the second of a pair is drawn first. Without a pair the sort puts small
    // scales and then high heads at the back, and the address settles ties in cast order.
    for (const Actor& actor : actors_) order.insert(order.begin(), &actor);
    if (pair_.empty())
      std::ranges::sort(order, {}, [](const Actor* a) { return std::tuple(a->scale, a->figure.head.y, a); });
    std::vector<Layer> layers;
    for (const Actor* actor : order) {
      std::vector<Layer> whole{actor->figure.body};
      whole.insert(whole.end(), actor->held.begin(), actor->held.end());
      layers.push_back(Placed(*actor, whole));
    }
    if (!pair_.empty()) layers.push_back(Placed(actors_.back(), {actors_.back().figure.reaching_hands}));
    for (const Actor& actor : actors_) {
      if (actor.emotes.empty()) continue;
      layers.push_back(Placed(actor, actor.emotes));
      // Drops what Placed passed on, so a blurred or tinted figure keeps plain emotes.
      layers.back().effects = {};
    }
    return layers;
  }

  const Recipe& recipe_;
  Library& library_;
  Point size_;
  Shot shot_ = kShots.at("half");
  double centre_ = 0.5, headroom_ = 0, zoom_ = 1;
  std::optional<double> gap_;
  std::vector<std::string> pair_;
  size_t count_ = 0;
  std::vector<Actor> actors_;
  double scale_ = 1, floor_ = 0;
};

}  // namespace

Staging Stage(const Recipe& recipe, Library& library, Point size, std::optional<Colour> light) {
  return Director(recipe, library, size).Stage(light);
}

}  // namespace pictures
