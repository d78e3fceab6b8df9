/*
 * Builds one drawing from a recipe by stacking layers in picture_, from the back to the front. The
 * size comes first, since the staging and each layer's scale are worked out from it. Each later
 * step takes one field's lines as words and adds layers or sets the finish. Backdrops go through
 * AddCovering, which fills the frame, and loose things through AddLayer, which places them by
 * their centre. The result is sealed by Finish, which gives it its key.
 */
#include "pictures/compose.h"

#include <algorithm>

#include "pictures/place.h"
#include "pictures/stage.h"
#include "pictures/words.h"

namespace pictures {
namespace {

Point ToSize(const std::string& text) {
  static const std::map<std::string, Point> kSizes{
      {"wide", {1120, 700}}, {"strip", {1120, 460}}, {"big", {1120, 1120}},    {"square", {545, 545}},
      {"tall", {545, 860}},  {"photo", {900, 1200}}, {"screen", {1242, 2688}}, {"backdrop", {2016, 2688}}};
  // Names are looked up before the text is split, so "wide" gives 1120 by 700 directly and
  // "800x600" falls through to its two numbers.
  if (kSizes.contains(text)) return kSizes.at(text);
  const auto sides = Split(text, "x");
  if (sides.size() != 2) Fail("'{}' is not a size: write 1120x700, or a name such as wide", text);
  return {ToNumber(sides[0]), ToNumber(sides[1])};
}

// Flips about x = 0, so callers must first move the middle of what they flip to the origin.
Transform Mirror(bool flip) { return Transform::Scale(flip ? -1 : 1, 1); }

// Serves for one Compose call, which moves picture_ away at its end. The recipe and library are
// held by reference and must outlive it.
class Composer {
 public:
  Composer(const Recipe& recipe, Library& library) : recipe_(recipe), library_(library) {}

  DrawingPtr Compose() {
    recipe_.Read("size", [&](const std::string& text) { picture_.size = ToSize(text); });
    staging_ = Stage(recipe_, library_, picture_.size, LightOnCast());
    ReadWords("place", &Composer::AddPlace);
    ReadWords("back", &Composer::AddBack);
    ReadWords("behind", &Composer::AddLayer);
    // The staged layers go in here so that they cover "behind" and are covered by "layers".
    picture_.layers.insert(picture_.layers.end(), staging_.layers.begin(), staging_.layers.end());
    ReadWords("layers", &Composer::AddLayer);
    // The look wraps all that is stacked so far and starts a fresh drawing. Border, slice and
    // corners must come after it, or they would be lost from the outer picture.
    ReadWords("look", &Composer::ApplyLook);
    ReadWords("border", &Composer::SetBorder);
    ReadWords("slice", &Composer::SetSlice);
    recipe_.Read("round", [&](const std::string& text) {
      picture_.corner_radius = text == "true" ? picture_.size.Length() : ToNumber(text);
    });
    return Finish(std::move(picture_));
  }

 private:
  void ReadWords(const std::string& field, void (Composer::*read)(Words&)) {
    recipe_.Read(field, [&](const std::string& line) {
      Words words(line);
      (this->*read)(words);
      // Checked after the reader has taken its words, so a reader must take each word that it
      // allows.
      words.ExpectNoMore();
    });
  }

  // The hour that the place's line names, as a word or as the end of the place's name.
  std::string Time() const {
    std::string found = "day";
    recipe_.Read("place", [&](const std::string& line) {
      // Each look at the line uses a fresh Words, so nothing is used up for AddPlace. Both
      // "park_night" and "park night" give "night"; with several matches the last in kTimes wins.
      const std::string name = Words(line).TakeName();
      for (const std::string time : kTimes)
        if (name.ends_with("_" + time) || Words(line).TakeFlag(time)) found = time;
    });
    return found;
  }

  // People take only a little of the hour's light, so that faces stay clear.
  std::optional<Colour> LightOnCast() const {
    // A default Colour is white, so this moves the light 87% of the way to white: a channel of 0.5
    // becomes 0.935. By day there is no tint at all.
    return Time() == "day" ? std::nullopt : std::optional(LightAt(Time()).Towards({}, 0.87));
  }

  void AddPlace(Words& words) {
    const std::string time = Time();
    std::string name = words.TakeName();
    // Both spellings lead to one name: "park night" and "places/park_night" find
    // "places/park_night", and a bare "park" finds "places/park_day".
    if (!name.starts_with("places/")) name.insert(0, "places/");
    if (!name.ends_with("_" + time)) name += "_" + time;
    // Takes the hour's word off the line, since its meaning is already in the name and it would
    // otherwise be left over.
    words.TakeFlag(time);
    AddCovering(library_.Find(name), words, {0.5, staging_.place_y}, staging_.place_zoom,
                staging_.place_blur);
  }

  void AddBack(Words& words) {
    const std::string name = words.TakeName();
    // A colour wins over a picture of the same name; writing the picture with its directory avoids
    // the clash.
    if (const auto colour = ParseColour(name))
      picture_.paper = colour;
    else
      AddCovering(library_.Find(name.find('/') == name.npos ? "comic/" + name : name), words, {0.5, 0.5}, 1);
  }

  // Fills the picture with a crop of `drawing`, centred as near to `focus` as its edges allow.
  void AddCovering(const DrawingPtr& drawing, Words& words, Point focus, double zoom, double blur = 0) {
    // At zoom 1 a picture of the frame's own shape has no room to move sideways, so a side asks
    // for at least 1.5.
    if (words.TakeFlag("left")) focus.x = 0, zoom = std::max(zoom, 1.5);
    if (words.TakeFlag("right")) focus.x = 1, zoom = std::max(zoom, 1.5);
    if (words.TakeFlag("top")) focus.y = 0;
    if (words.TakeFlag("bottom")) focus.y = 1;
    if (words.TakeFlag("close")) zoom = 2;
    // Numbers are read after the flags and so override them: "left" with an x of 0.3 keeps the
    // zoom but centres at 0.3.
    focus = {words.TakeNumber("x").value_or(focus.x), words.TakeNumber("y").value_or(focus.y)};
    zoom = std::max(1., words.TakeNumber("zoom").value_or(zoom));

    const Point whole = drawing->size, frame = picture_.size;
    // The larger ratio covers the frame both ways. A 2016x2688 drawing in 1120x700 at zoom 1 has
    // ratios 0.556 and 0.260, so it is scaled by 0.556 and 2016x1260 of it shows.
    const double scale = zoom * std::max(frame.x / whole.x, frame.y / whole.y);
    const Point half = frame * (0.5 / scale);
    // Keeps the crop inside the drawing: with a half height of 630 in 2688, the centre stays
    // between 630 and 2058. Where a side fits exactly, rounding can put the upper bound just below
    // the lower, which this nesting allows and std::clamp does not.
    const Point centre{std::max(half.x, std::min(focus.x * whole.x, whole.x - half.x)),
                       std::max(half.y, std::min(focus.y * whole.y, whole.y - half.y))};
    const Transform transform = Transform::Move(frame * 0.5) * Mirror(words.TakeFlag("flip")) *
                                Transform::Scale(scale) * Transform::Move(centre * -1);
    picture_.layers.push_back({drawing, transform, words.TakeEffects(blur)});
  }

  void AddLayer(Words& words) {
    const DrawingPtr drawing = library_.Find(words.TakeName());
    const Point frame = picture_.size;
    const Point centre{frame.x * words.TakeNumber("x").value_or(0.5),
                       frame.y * words.TakeNumber("y").value_or(0.5)};
    const Transform transform =
        Transform::Move(centre) * Transform::Rotate(words.TakeNumber("rot").value_or(0)) *
        Mirror(words.TakeFlag("flip")) * Transform::Scale(LayerScale(drawing->size, words)) *
        Transform::Move(drawing->size * -0.5);
    picture_.layers.push_back({drawing, transform, words.TakeEffects()});
  }

  // The first of these found decides. A width or height is a share of the picture, not of the
  // drawing: half the width of 1120 gives 560 whatever the drawing measures. Without any, the
  // layer takes 70% of the largest size that fits.
  double LayerScale(Point size, Words& words) const {
    const double across = picture_.size.x / size.x, down = picture_.size.y / size.y;
    if (const auto scale = words.TakeNumber("scale")) return *scale;
    if (const auto width = words.TakeNumber("w")) return *width * across;
    if (const auto height = words.TakeNumber("h")) return *height * down;
    if (words.TakeFlag("cover")) return std::max(across, down);
    return std::min(across, down) * (words.TakeFlag("fit") ? 1 : 0.7);
  }

  void ApplyLook(Words& words) {
    const Transform transform = Transform::Move(picture_.size * 0.5) * Mirror(words.TakeFlag("flip")) *
                                Transform::Move(picture_.size * -0.5);
    // Makes all so far a single layer, so that opacity or blur acts on the whole and overlapping
    // layers don't show through each other. Paper stays with the inner drawing.
    picture_ = {.size = picture_.size, .layers = {{Finish(picture_), transform, words.TakeEffects()}}};
  }

  void SetBorder(Words& words) {
    picture_.border = ToNumber(words.TakeName());
    picture_.border_colour = ToColour(words.TakeIf(ParseColour).value_or("white"));
  }

  void SetSlice(Words& words) {
    // Takes four numbers in the order of the array: left, bottom, right, top.
    for (double& side : picture_.slice) side = ToNumber(words.TakeName());
  }

  const Recipe& recipe_;
  Library& library_;
  Drawing picture_{.size = ToSize("wide")};
  Staging staging_;
};

}  // namespace

DrawingPtr Compose(const Recipe& recipe, Library& library) { return Composer(recipe, library).Compose(); }

}  // namespace pictures
