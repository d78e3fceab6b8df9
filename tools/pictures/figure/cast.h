// The people, poses, faces, garments and artwork in content/parts/cast, and what a figure's line of words
// makes of them. Every YAML and SVG file in that directory is read, so additions can have files of their own.
#pragma once

#include <array>
#include <optional>

#include "pictures/figure/art.h"
#include "pictures/support.h"
#include "pictures/words.h"

namespace pictures {

struct LimbPose {
  Point middle, end;  // Elbow and wrist, or knee and ankle, on the standard body.
  std::string hand;
  double bend = 0;  // Of the hand or foot, in degrees.
  bool thumb_out = false;
  bool behind = false;    // The arm goes behind the trunk.
  bool reaching = false;  // The hand goes over a partner.
};

struct Pose {
  std::array<LimbPose, 2> arms, legs;  // On the left of the picture, then on the right.
  double turn = 0;                     // 1 is a three-quarter view to the right.
  double body_turn = 0;                // The turn without that of the gestures, which facing front keeps.
  double tilt = 0;                     // Of the head, in degrees.
  double sway = 0;                     // Of the hips.
  double lean = 0;                     // Of the whole figure, in degrees.
  double bow = 0;                      // Of all above the hips, forward, in degrees.
  double rise = 0;                     // Above where the feet would stand, as on tiptoe.
  bool from_behind = false;
  Point grip;  // Where a held thing goes.
  std::string seat;
};

struct Face {
  std::array<std::string, 2> eyes;
  std::string mouth;
  std::vector<std::string> extras;
  double lids = 1, eye_slant = 0, brow_lift = 0, brow_slant = 0, pupil = 1;
  Point gaze;
};

struct Garment {
  std::string slot;  // The wardrobe layer it belongs to.
  std::string trunk, rear, under, over, head, shoe, pattern;
  Colour main, trim;
  double sleeves = 0, legs = 0, boot = 0, skirt = 0;  // Places on the limb where they end.
  double loose = 0, end_radius = 0, flare = 0, pleats = 0, narrow = 1;
  double puff = 0;   // How far a skirt stands out from the hips.
  double sheer = 0;  // A skirt of gauze, this opaque, over a lining.
  bool cuffs = false, hem = false, trim_sleeves = false;
};

struct Figure {
  bool male = false, chibi = false, flipped = false;
  double height = 1;
  std::string hair;
  Colour hair_colour, eye_colour, skin;
  Pose pose;
  Face face;
  std::vector<Garment> garments;  // Innermost first.
  std::string only;               // One wardrobe layer, or empty for all.
};

class Cast {
 public:
  explicit Cast(const fs::path& directory);

  // Takes the name, and the words that describe the person. `usual_gesture` is for when they name none.
  Figure ReadFigure(Words& words, const std::string& usual_gesture) const;
  // The line of `name` in a section such as "held" or "pairs".
  std::optional<std::string> Line(const std::string& section, const std::string& name) const;
  // The piece NAME_m for a man, if there is one.
  const Art& Piece(const std::string& name, bool male = false) const;
  bool HasPiece(const std::string& name) const { return pieces_.contains(name); }

 private:
  struct Definition {
    std::string line, origin;
  };

  void ReadDefinitions(const fs::path& file);
  void Read(const std::string& section, const std::string& name,
            const std::function<void(Words&)>& read) const;
  std::vector<std::string> TakeAll(Words& words, const std::string& section) const;
  void ApplyPose(const std::string& name, Figure& figure) const;
  void ApplyPoses(const std::vector<std::string>& names, const std::string& usual_gesture,
                  Figure& figure) const;
  void Dress(Figure& figure, const std::string& who, Words& words) const;
  void Wear(Figure& figure, Words& words) const;
  Garment ReadGarment(const std::string& worn) const;

  std::map<std::string, std::map<std::string, Definition>> sections_;
  std::map<std::string, Art> pieces_;
};

}  // namespace pictures
