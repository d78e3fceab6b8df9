/*
 * Loads definitions and artwork into two tables, then turns a line of words into a Figure by
 * layering. The constructor fills sections_ and pieces_, and the const methods after it just look
 * things up. ReadFigure starts from the person's line, then lets the figure's own words, clothes,
 * face and poses overwrite what they name. Words are used up as they are taken, so the order of
 * calls decides who gets a word that two readers would accept. ReadFigure leaves words that it
 * does not know to its caller, while Read fails on any that remain in a definition.
 */
#include "pictures/figure/cast.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <utility>

namespace pictures {
namespace {

// Exactly two fields are needed: "150,305" gives x 150 and y 305, while "150" fails.
Point ToPoint(const std::string& text) {
  const auto numbers = Split(text, ",");
  if (numbers.size() != 2) Fail("'{}' is not a point: write x,y", text);
  return {ToNumber(numbers[0]), ToNumber(numbers[1])};
}

// These overloads share one rule: an absent key leaves the value as it was. That is what lets
// defaults and earlier layers survive a line that names just a few things.
void Update(Words& words, const std::string& key, double& value) {
  value = words.TakeNumber(key).value_or(value);
}
void Update(Words& words, const std::string& key, std::string& value) {
  value = words.TakeText(key).value_or(value);
}

void Update(Words& words, const std::string& key, Colour& value) {
  if (const auto text = words.TakeText(key)) value = ToColour(*text);
}

void Update(Words& words, const std::string& key, Point& value) {
  if (const auto text = words.TakeText(key)) value = ToPoint(*text);
}

// "elbow/wrist/hand/flags", as in 150,305/168,515/open/bend=20/thumb_out.
void Update(Words& words, const std::string& key, LimbPose& limb) {
  const auto text = words.TakeText(key);
  if (!text) return;
  Words steps(Replaced(*text, "/", " "));
  // With the slashes turned into spaces, a limb is read like any other line of words. The whole
  // LimbPose is replaced, so a bend or flag from an earlier pose does not carry over. Braces
  // evaluate from left to right, which makes the first point the middle joint and the second the
  // end.
  limb = {ToPoint(steps.TakeName()),
          ToPoint(steps.TakeName()),
          "",
          steps.TakeNumber("bend").value_or(0),
          steps.TakeFlag("thumb_out"),
          steps.TakeFlag("behind"),
          steps.TakeFlag("reaching")};
  // The hand accepts any word, so it has to come after the points, bend and flags. In the example
  // above, "open" is what they leave over.
  limb.hand = steps.TakeIf([](const std::string&) { return true; }).value_or("relaxed");
  steps.ExpectNoMore();
}

void UpdatePose(Words& words, Pose& pose) {
  Update(words, "left_arm", pose.arms[0]);
  Update(words, "right_arm", pose.arms[1]);
  Update(words, "left_leg", pose.legs[0]);
  Update(words, "right_leg", pose.legs[1]);
  // A turn sets both fields here. ApplyPoses puts body_turn back after the gestures.
  if (const auto turn = words.TakeNumber("turn")) pose.turn = pose.body_turn = *turn;
  Update(words, "tilt", pose.tilt);
  Update(words, "sway", pose.sway);
  Update(words, "lean", pose.lean);
  Update(words, "bow", pose.bow);
  Update(words, "rise", pose.rise);
  Update(words, "grip", pose.grip);
  Update(words, "seat", pose.seat);
  // A later layer can switch this on but not off. The flag is taken from the words even when it is
  // already set.
  pose.from_behind |= words.TakeFlag("from_behind");
}

void UpdateLooks(Words& words, Figure& figure) {
  figure.male |= words.TakeFlag("male");
  Update(words, "height", figure.height);
  // In a person's or figure's words "eyes" is a colour. In a face's line the same key names the
  // eye pieces, see ReadFace.
  Update(words, "eyes", figure.eye_colour);
  Update(words, "skin", figure.skin);
  // The parts may come in either order, as ParseColour tells them apart: one that reads as a
  // colour sets the colour, another sets the style. Naming just a colour keeps the person's style.
  for (const std::string& word : Split(words.TakeText("hair").value_or(""), ":")) {
    if (const auto colour = ParseColour(word))
      figure.hair_colour = *colour;
    else
      figure.hair = word;
  }
}

Face ReadFace(Words& words) {
  // One name serves both eyes, since at(0) and back() are then the same. With two, the first is
  // for the left of the picture and the second for the right.
  const auto eyes = Split(words.TakeText("eyes").value_or("open"), ",");
  Face face{.eyes = {eyes.at(0), eyes.back()},
            .mouth = words.TakeText("mouth").value_or("soft"),
            .extras = Split(words.TakeText("with").value_or(""), ",")};
  Update(words, "lids", face.lids);
  Update(words, "eye_slant", face.eye_slant);
  Update(words, "brow_lift", face.brow_lift);
  Update(words, "brow_slant", face.brow_slant);
  Update(words, "pupil", face.pupil);
  Update(words, "gaze", face.gaze);
  return face;
}

void UpdateGarment(Words& words, Garment& g) {
  // A key has its field's name, except that "end" sets end_radius. The texts and the numbers need
  // a loop each because the pointers differ in type.
  for (auto [key, text] : {std::pair{"trunk", &g.trunk},
                           {"rear", &g.rear},
                           {"under", &g.under},
                           {"over", &g.over},
                           {"head", &g.head},
                           {"shoe", &g.shoe}})
    Update(words, key, *text);
  for (auto [key, number] : {std::pair{"sleeves", &g.sleeves},
                             {"legs", &g.legs},
                             {"boot", &g.boot},
                             {"skirt", &g.skirt},
                             {"loose", &g.loose},
                             {"end", &g.end_radius},
                             {"flare", &g.flare},
                             {"pleats", &g.pleats},
                             {"narrow", &g.narrow},
                             {"puff", &g.puff},
                             {"sheer", &g.sheer}})
    Update(words, key, *number);
  g.cuffs = words.TakeFlag("cuffs");
  g.hem = words.TakeFlag("hem");
  g.trim_sleeves = words.TakeFlag("trim_sleeves");
}

}  // namespace

Cast::Cast(const fs::path& directory) {
  for (const fs::path& file : FilesUnder(directory)) {
    if (file.extension() == ".yaml") Blaming(file.string(), [&] { ReadDefinitions(file); });
    if (file.extension() != ".svg") continue;
    // Groups directly under the root are the pieces; a group nested in one is not a piece of its
    // own here.
    for (const Element& group : Blaming(file.string(), [&] { return ParseXml(ReadFile(file)); }).children)
      if (group.tag == "g")
        Blaming(file.string() + ": " + group.Get("id"), [&] {
          // All SVG files share one table, so an id must be unique across them. try_emplace keeps
          // the first piece and reports the second.
          if (!pieces_.try_emplace(group.Get("id"), ReadArt(group)).second)
            Fail("there is another piece of this name");
        });
  }
}

// A map under a name gives entries "name.key": that is how each person has outfits.
void Cast::ReadDefinitions(const fs::path& file) {
  for (const auto& section : YAML::Load(ReadFile(file))) {
    const auto add = [&](const std::string& name, const YAML::Node& line) {
      // yaml-cpp counts lines from 0.
      const std::string origin = fmt::format("{}:{}", file.string(), line.Mark().line + 1);
      // The section is created when first met, so several files can add to the same one. A
      // repeated name leaves the first definition in place, and its origin goes into the error
      // beside the new one.
      const auto [entry, added] =
          sections_[section.first.Scalar()].try_emplace(name, Definition{line.Scalar(), origin});
      if (!added)
        throw SourceError(
            fmt::format("{}: '{}' is already defined by {}", origin, name, entry->second.origin));
    };
    for (const auto& entry : section.second) {
      // A plain entry is added here, and the loop below then finds nothing inside it.
      if (!entry.second.IsMap()) add(entry.first.Scalar(), entry.second);
      for (const auto& inner : entry.second)
        add(entry.first.Scalar() + "." + inner.first.Scalar(), inner.second);
    }
  }
}

// An unknown section and an unknown name both give nullopt, so callers also use this as a test of
// whether a name exists.
std::optional<std::string> Cast::Line(const std::string& section, const std::string& name) const {
  const auto lines = sections_.find(section);
  if (lines == sections_.end() || !lines->second.contains(name)) return std::nullopt;
  return lines->second.at(name).line;
}

// The reference points into pieces_, which does not change after construction, so it is good for
// as long as the Cast lives.
const Art& Cast::Piece(const std::string& name, bool male) const {
  if (male && HasPiece(name + "_m")) return pieces_.at(name + "_m");
  if (!HasPiece(name)) Fail("the cast has no piece of artwork '{}'", name);
  return pieces_.at(name);
}

void Cast::Read(const std::string& section, const std::string& name,
                const std::function<void(Words&)>& read) const {
  // Checked first, so that a misspelt name gets a message with its section instead of a bare
  // exception from at().
  if (!Line(section, name)) Fail("'{}' is not among the {}", name, section);
  const Definition& definition = sections_.at(section).at(name);
  Blaming(definition.origin, [&] {
    Words words(definition.line);
    read(words);
    words.ExpectNoMore();
  });
}

// Only the part before the first colon is looked up, but the whole word is returned: "NAME:white"
// matches the entry NAME and keeps its colour. The loop ends when no remaining word matches.
std::vector<std::string> Cast::TakeAll(Words& words, const std::string& section) const {
  std::vector<std::string> taken;
  while (const auto word =
             words.TakeIf([&](const std::string& w) { return Line(section, w.substr(0, w.find(':'))); }))
    taken.push_back(*word);
  return taken;
}

// A man gets the entry NAME_m where there is one. Values that the line does not name stay as the
// figure had them.
void Cast::ApplyPose(const std::string& name, Figure& figure) const {
  Read("poses", figure.male && Line("poses", name + "_m") ? name + "_m" : name,
       [&](Words& words) { UpdatePose(words, figure.pose); });
}

// Gestures go last, since a pose of the whole body also says what the arms do.
void Cast::ApplyPoses(const std::vector<std::string>& names, const std::string& usual_gesture,
                      Figure& figure) const {
  std::vector<std::string> gestures;
  for (const std::string& name : names) {
    const std::string line = *Line("poses", name);
    // A line that places an arm and no leg is a gesture and waits. Any other pose is applied at
    // once, in the order given.
    if (line.find("_arm=") != line.npos && line.find("_leg=") == line.npos)
      gestures.push_back(name);
    else
      ApplyPose(name, figure);
  }
  if (gestures.empty() && !usual_gesture.empty()) gestures.push_back(usual_gesture);
  // Gestures may change turn but not body_turn: after a pose with turn=0 and a gesture with
  // turn=1, turn is 1 and body_turn is 0 again.
  const double body_turn = figure.pose.body_turn;
  for (const std::string& name : gestures) ApplyPose(name, figure);
  figure.pose.body_turn = body_turn;
}

// "name:main:trim:pattern"
Garment Cast::ReadGarment(const std::string& worn) const {
  const auto fields = Split(worn, ":");
  Garment garment;
  Read("garments", fields[0], [&](Words& words) {
    garment.slot = words.TakeName();
    UpdateGarment(words, garment);
  });
  // Colours left out have defaults: "NAME" is white with a shaded white trim, and "NAME:ffe9dc" is
  // trimmed with the shade of ffe9dc. A pattern is the fourth field, so it needs both colours
  // before it.
  garment.main = ToColour(fields.size() > 1 ? fields[1] : "white");
  garment.trim = fields.size() > 2 ? ToColour(fields[2]) : garment.main.Shaded();
  if (fields.size() > 3) garment.pattern = fields[3];
  return garment;
}

// The outfit is left off when a whole set of clothes is spelt out, or only one layer is wanted. Barefoot, as
// on tatami, takes the shoes off whatever is worn.
void Cast::Dress(Figure& figure, const std::string& who, Words& words) const {
  std::vector<Garment> added;
  for (const std::string& worn : TakeAll(words, "garments")) added.push_back(ReadGarment(worn));
  const auto has = [&](const char* slot) { return std::ranges::count(added, slot, &Garment::slot) > 0; };
  const std::string own = who + ".", borrowed = figure.male ? "man." : "woman.";
  // The person's own outfit is preferred to the shared one for a man or a woman when both have the
  // name.
  auto outfit = words.TakeIf(
      [&](const auto& word) { return Line("outfits", own + word) || Line("outfits", borrowed + word); });
  // A top without bottoms still gets the home outfit, with the top added over it.
  if (!outfit && figure.only.empty() && !has("dress") && !(has("top") && has("bottoms"))) outfit = "home";

  // The person's usual garments are set aside so that the list can be rebuilt from the inside out:
  // outfit, usual garments, then those named in the words. "plain" leaves out the usual ones.
  const std::vector<Garment> always = std::exchange(figure.garments, {});
  if (outfit)
    Read("outfits", (Line("outfits", own + *outfit) ? own : borrowed) + *outfit,
         [&](Words& clothes) { Wear(figure, clothes); });
  if (!words.TakeFlag("plain")) figure.garments.insert(figure.garments.end(), always.begin(), always.end());
  figure.garments.insert(figure.garments.end(), added.begin(), added.end());
  // This has to follow the insertions, or shoes from a later source would stay on.
  if (words.TakeFlag("barefoot"))
    std::erase_if(figure.garments, [](const Garment& g) { return g.slot == "shoes"; });
}

void Cast::Wear(Figure& figure, Words& words) const {
  for (const std::string& worn : TakeAll(words, "garments")) figure.garments.push_back(ReadGarment(worn));
}

Figure Cast::ReadFigure(Words& words, const std::string& usual_gesture) const {
  const std::string who = words.TakeName();
  Figure figure{.chibi = words.TakeFlag("chibi"), .skin = ToColour("ffe9dc")};
  std::string habit = "stand";
  Read("people", who, [&](Words& person) {
    UpdateLooks(person, figure);
    Update(person, "pose", habit);
    Wear(figure, person);
  });
  // These come after the person's line in order to override it. Dress depends on the results: male
  // picks the shared outfits, and only can suppress the default one.
  UpdateLooks(words, figure);
  Update(words, "only", figure.only);
  Dress(figure, who, words);

  // Taken before the face is read, because the habit below applies just when no pose was named. A
  // word that is both a pose and a face therefore counts as a pose.
  const std::vector<std::string> poses = TakeAll(words, "poses");
  // The base for what follows: a pose that sets just the arms keeps the legs from here.
  ApplyPose("stand", figure);
  Read("faces", words.TakeIf([&](const auto& word) { return Line("faces", word); }).value_or("calm"),
       [&](Words& face) {
         // This replaces the whole face, so the gaze from the figure's words is applied after it,
         // at the end.
         figure.face = ReadFace(face);
         Update(face, "pose", habit);
         // The face's pose has already replaced the person's habit by now. A named pose or a usual
         // gesture rules out both.
         if (poses.empty() && usual_gesture.empty()) ApplyPose(habit, figure);
         Update(face, "tilt", figure.pose.tilt);
       });
  ApplyPoses(poses, usual_gesture, figure);
  // Single settings in the figure's words come last and win over every named pose.
  UpdatePose(words, figure.pose);
  Update(words, "gaze", figure.face.gaze);
  return figure;
}

}  // namespace pictures
