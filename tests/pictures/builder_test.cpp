#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "pictures/build.h"
#include "pictures/library.h"
#include "pictures/render.h"

namespace pictures {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff, kWhite = 0xffffffff;

std::string Svg(const std::string& body, const std::string& attributes = "") {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" )" + attributes + ">" + body +
         "</svg>";
}

// A half of the picture, painted through a gradient whose id is always the same.
std::string Half(int x, const std::string& colour, const std::string& attributes = "") {
  return fmt::format(R"svg(<linearGradient id="paint"><stop stop-color="{}"/></linearGradient>
                           <rect x="{}" width="20" height="20" fill="url(#paint)" {}/>)svg",
                     colour, x, attributes);
}

class Builder : public testing::Test {
 protected:
  Builder() {
    fs::create_directories(project_ / "content/parts");
    for (const char* parts : {"cast", "emotes"})
      fs::create_directory_symlink(fs::path(PARTS_DIRECTORY) / parts, project_ / "content/parts" / parts);
  }
  ~Builder() override { fs::remove_all(project_); }

  void Write(const std::string& file, const std::string& text) {
    WriteFile(project_ / "content" / file, text);
  }
  BuildReport Run() { return Build(project_, out_, project_ / "cache"); }

  std::vector<uint32_t> Row(const std::string& name, int y) {
    const Surface surface = Render(*Library(project_).Find(name), 1);
    const int width = cairo_image_surface_get_width(surface.get());
    const auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface.get())) + y * width;
    return {row, row + width};
  }

  // Where the drawn pixels of the top third lie, on average, across the picture.
  double MiddleOfTop(const std::string& name, int height) {
    double sum = 0, count = 0;
    for (int y = 0; y < height / 3; y += 5) {
      const auto row = Row(name, y);
      for (size_t x = 0; x < row.size(); ++x)
        if (row[x] >> 24) sum += x, ++count;
    }
    return sum / count;
  }

  std::pair<uint32_t, uint32_t> Halves(const std::string& name) {
    const auto row = Row(name, 10);
    return {row[10], row[30]};
  }

  const fs::path project_ = fs::temp_directory_path() / fmt::format("sixkeys_pictures_{}", getpid());
  const fs::path out_ = project_ / "out";
};

TEST_F(Builder, RendersOnlyWhatChangedAndRemovesWhatIsGone) {
  Write("pictures/ui/a.svg", Svg(Half(0, "red"), R"(data-slice="1 2 3 4")"));
  Write("parts/b.svg", Svg(Half(0, "blue")));
  Write("pictures/ui/whole.svg", Svg(Half(0, "red") + Half(20, "blue")));
  Write("pictures/r.yaml", "with_$x: {each: {x: {a: ui/a, b: b}}, size: 30x30, layers: $x}");
  EXPECT_EQ(Run().rendered, 4);
  // Name, size, the nine slices' borders, and whether it is opaque.
  EXPECT_EQ(ReadFile(out_ / "index.tsv"),
            "r/with_a\t30\t30\t0\t0\t0\t0\t0\nr/with_b\t30\t30\t0\t0\t0\t0\t0\n"
            "ui/a\t40\t20\t1\t2\t3\t4\t0\nui/whole\t40\t20\t0\t0\t0\t0\t1\n");

  const std::string before = ReadFile(out_ / "r/with_b.webp");
  Write("parts/b.svg", Svg(Half(20, "blue")));
  EXPECT_EQ(Run().rendered, 1);
  EXPECT_NE(ReadFile(out_ / "r/with_b.webp"), before);

  fs::remove(out_ / "ui/a.webp");
  EXPECT_EQ(Run().rendered, 0) << "it comes from the cache";
  EXPECT_TRUE(fs::exists(out_ / "ui/a.webp"));

  fs::remove(project_ / "content/pictures/r.yaml");
  EXPECT_THAT(Run().errors, IsEmpty());
  EXPECT_FALSE(fs::exists(out_ / "r/with_a.webp"));
}

TEST_F(Builder, AFaultyRecipeNamesItsLineEveryTime) {
  const std::pair<std::string, std::string> cases[] = {
      {"layers: props/unicorn", "no picture or part 'props/unicorn'"},
      {"place: moon night", "no picture or part 'places/moon_night'"},
      {"layers: r/bad", "contains itself"},
      {"cast: nobody", "'nobody' is not among the people"},
      {"cast: muzi lauhg", "unknown or repeated word 'lauhg'"},
      {"cast: muzi hair=mohawk", "no piece of artwork 'mohawk"},
      {"pair: hug", "needs a cast of two"},
      {"size: huge", "'huge' is not a size"}};
  for (const auto& [field, message] : cases) {
    Write("pictures/r.yaml", "good: {size: 8x8, back: rose}\nbad:\n  " + field);
    for (int run = 0; run < 2; ++run)
      EXPECT_THAT(Run().errors, ElementsAre(AllOf(HasSubstr("r.yaml:3: "), HasSubstr(message))));
    EXPECT_TRUE(fs::exists(out_ / "r/good.webp"));
  }
}

// A place whose file is cut short is blamed for it, in its own pictures and in those that use it.
TEST_F(Builder, AFaultyPlaceIsNamedWhereverItIsUsed) {
  Write("parts/places/yard.svg", R"(<svg width="40" height="20" data-variants="leaves blossom)");
  Write("pictures/r.yaml", "out: {size: 8x8, place: yard day}");
  EXPECT_THAT(Run().errors, ElementsAre(HasSubstr("places/yard.svg: line 1: the file ends too soon")));
}

TEST_F(Builder, LayersKeepTheirOwnIdsAndSurviveMirroring) {
  Write("parts/red.svg", Svg(Half(0, "red")));
  Write("parts/blue.svg", Svg(R"(<g opacity="0.999">)" + Half(0, "blue") + "</g>"));
  Write("pictures/r.yaml", "both: {size: 40x20, layers: [red fit, blue fit flip]}");
  EXPECT_EQ(Halves("r/both"), std::pair(kRed, kBlue));
}

TEST_F(Builder, NightTintsAllButWhatGlows) {
  Write("parts/places/yard.svg", Svg(Half(0, "#fff") + R"svg(
      <rect class="night glow" x="20" width="20" height="20" fill="url(#paint)"/>)svg",
                                     R"(data-night="#0000ff")"));
  EXPECT_EQ(Halves("places/yard_day"), std::pair(kWhite, 0u));
  EXPECT_EQ(Halves("places/yard_night"), std::pair(kBlue, kWhite));
}

TEST_F(Builder, EachLookOfAPlaceShowsOnlyWhatIsItsOwnAtEveryHour) {
  Write("parts/places/yard.svg", Svg(R"svg(
      <rect class="leaves" width="20" height="20" fill="#0000ff"/>
      <rect class="blossom" width="20" height="20" fill="#ff0000"/>
      <rect class="blossom night" x="20" width="20" height="20" fill="#ffffff"/>)svg",
                                     R"(data-variants="leaves blossom")"));
  EXPECT_EQ(Halves("places/yard_day"), std::pair(kBlue, 0u));
  EXPECT_EQ(Halves("places/yard_blossom_day"), std::pair(kRed, 0u));
  EXPECT_EQ(Halves("places/yard_night").second, 0u);
  EXPECT_NE(Halves("places/yard_blossom_night").second, 0u);
  EXPECT_THROW(Library(project_).Find("places/yard_leaves_day"), std::runtime_error)
      << "the first look is the place's own";
}

// A room whose lamps are out has a dim night of its own: what lit it is gone, and what glows outside stays.
TEST_F(Builder, ALookMayHaveItsOwnLightAtAnHour) {
  Write("parts/places/room.svg",
        Svg(R"svg(<rect width="40" height="20" fill="#fff"/>
      <rect class="night glow" width="20" height="20" fill="#fff"/>
      <rect class="dusk night glow lit" x="20" width="20" height="20" fill="#f00"/>)svg",
            R"(data-night="#00ff00" data-variants="lit dark" data-dark-night="#0000ff")"));
  EXPECT_EQ(Halves("places/room_night"), std::pair(kWhite, kRed));
  EXPECT_EQ(Halves("places/room_dark_night"), std::pair(kWhite, kBlue));
  EXPECT_EQ(Halves("places/room_dark_day"), std::pair(kWhite, kWhite));
}

TEST_F(Builder, ACrowdFitsANarrowPicture) {
  Write("pictures/r.yaml", "crowd: {size: 300x400, cast: [zhuo hips, muzi, yao, lala, bai wave front]}");
  bool anybody = false;
  for (int y = 0; y < 400; y += 20) {
    const auto row = Row("r/crowd", y);
    anybody |= row[150] != 0;
    EXPECT_EQ(row.front() | row.back(), 0) << "cut off at y = " << y;
  }
  EXPECT_TRUE(anybody);
}

// A selfie stick runs from her hand up out of the picture, towards the lens at its end. The shot was widened
// to take in all of it, and the six of a group photo became small, with the stick ending in the air.
TEST_F(Builder, AHeldThingThatRunsOutOfThePictureLeavesTheShotAsItWas) {
  Write(
      "pictures/props/selfie_stick.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="40"><rect width="4" height="40" fill="#f00"/></svg>)");
  Write("pictures/r.yaml",
        "defaults: {size: 400x300, shot: knee}\nbare: {cast: [lala, muzi front selfie, bai]}\n"
        "held: {cast: [lala, muzi front hold=selfie_stick, bai]}");
  for (int y : {200, 250, 299}) EXPECT_EQ(Row("r/held", y), Row("r/bare", y)) << "at y = " << y;
  EXPECT_THAT(Row("r/held", 0), testing::Contains(kRed)) << "the stick leaves by the top edge";
}

// In a group photo some look into the lens and some aside at one of the others, without turning further.
TEST_F(Builder, AGazeTurnsTheEyesAloneOverThoseOfTheFace) {
  Write("pictures/r.yaml",
        "defaults: {size: 300x300, back: white, shot: face}\nahead: {cast: muzi smile right}\n"
        "aside: {cast: \"muzi smile right gaze=12,2\"}");
  int changed = 0;
  for (int y = 0; y < 300; y += 3) changed += Row("r/aside", y) != Row("r/ahead", y);
  EXPECT_GT(changed, 3);
  EXPECT_LT(changed, 25) << "only the eyes move";
}

TEST_F(Builder, ABowBendsAtTheHipsAndLeavesTheLegsWhereTheyStood) {
  Write("pictures/r.yaml",
        "defaults: {size: 300x450, shot: portrait}\nstand: {cast: man right}\nbow: {cast: man right bowing}");
  EXPECT_GT(MiddleOfTop("r/bow", 450), MiddleOfTop("r/stand", 450) + 50)
      << "the head and shoulders go forward, not the head alone";
  EXPECT_EQ(Row("r/bow", 449), Row("r/stand", 449)) << "the legs stay put";
}

// A gesture's own turn, as a bow's, gives way to facing front; a body pose's stays, for its legs are placed
// for it.
TEST_F(Builder, FacingFrontUndoesTheTurnOfAGestureButNotOfABodyPose) {
  Write("pictures/r.yaml",
        "defaults: {size: 300x450, shot: portrait}\nstand: {cast: man front}\nbow: {cast: man bowing front}\n"
        "sit: {cast: man sit_floor}\nsit_front: {cast: man sit_floor front}");
  EXPECT_NEAR(MiddleOfTop("r/bow", 450), MiddleOfTop("r/stand", 450), 3)
      << "a bow to the viewer goes down only";
  for (int y = 0; y < 450; y += 30) EXPECT_EQ(Row("r/sit_front", y), Row("r/sit", y)) << "at y = " << y;
}

// Down on one knee, a long skirt hangs from the raised knee and comes down to rest on the floor behind, where
// it ran along both shins and its back corner stood in the air over the shin on the floor, like a box.
TEST_F(Builder, ALongSkirtOnOneKneeRestsOnTheFloorBehind) {
  Write("pictures/r.yaml",
        "kneel: {size: 400x400, shot: full, cast: woman crouch tee:white long_skirt:ff0000}");
  const Surface surface = Render(*Library(project_).Find("r/kneel"), 1);
  const auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface.get()));
  const auto cloth = [&](int x, int y) {
    const uint32_t pixel = pixels[y * 400 + x], r = pixel >> 16 & 0xff, g = pixel >> 8 & 0xff,
                   b = pixel & 0xff;
    return pixel >> 24 == 0xff && r > 120 && g < r / 3 && b < r / 3;
  };
  int back = 400, lowest = 0, lowest_at_back = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      if (cloth(x, y)) back = std::min(back, x), lowest = y;
  for (int y = 0; y < 400; ++y)
    for (int x = back; x < back + 5; ++x)
      if (cloth(x, y)) lowest_at_back = y;
  EXPECT_GE(lowest_at_back, lowest - 6) << "the back of the skirt is at the floor, at y = " << lowest;
}

// A puffed skirt stands out from the hips at once, where it fell along them as an A-line does.
TEST_F(Builder, APuffedSkirtStandsOutFromTheHips) {
  Write("pictures/r.yaml",
        "defaults: {size: 400x800, shot: model}\nplain: {cast: woman model tank:white skirt:ff0000}\n"
        "puff: {cast: woman model tank:white puff_skirt:ff0000}");
  const auto red = [](uint32_t pixel) {
    return pixel >> 24 == 0xff && (pixel >> 16 & 0xff) > 120 && (pixel >> 8 & 0xff) < 60;
  };
  const auto width = [&](const std::string& name, int below_waist) {
    int top = 0;
    while (std::ranges::none_of(Row(name, top), red)) ++top;
    const auto row = Row(name, top + below_waist);
    return std::ranges::count_if(row, red);
  };
  EXPECT_GT(width("r/puff", 40), width("r/plain", 40) * 1.25) << "just below the waist";
  EXPECT_GT(width("r/puff", 90), width("r/plain", 90) * 1.15) << "over the hips";
}

// Barefoot takes off the outfit's shoes and nothing else, as if the outfit were spelt out without them.
TEST_F(Builder, BarefootTakesOffTheShoesAlone) {
  Write("pictures/r.yaml",
        "defaults: {size: 300x600, shot: full}\nshod: {cast: woman yukata sit_floor}\n"
        "bare: {cast: woman yukata sit_floor barefoot}\nspelt: {cast: woman kimono:lavender:white:flowers "
        "sit_floor}");
  bool shoes_seen = false;
  for (int y = 0; y < 600; y += 3) {
    EXPECT_EQ(Row("r/bare", y), Row("r/spelt", y)) << "at y = " << y;
    shoes_seen |= Row("r/bare", y) != Row("r/shod", y);
  }
  EXPECT_TRUE(shoes_seen) << "the outfit's own clogs are gone";
}

// A gauze skirt shows the legs below its lining, and nothing at all shows through the lining.
TEST_F(Builder, AGauzeSkirtShowsTheLegsBelowItsLining) {
  Write("pictures/r.yaml",
        "gauze: {size: 400x800, shot: model, cast: woman model tank:white gauze_gown:ff0000}");
  // How much of a row is red cloth: whole, seen through over nothing, or over skin.
  struct Cloth {
    int opaque = 0, sheer = 0, over_skin = 0;
  };
  const auto cloth = [&](int y) {
    Cloth found;
    for (const uint32_t pixel : Row("r/gauze", y)) {
      const uint32_t alpha = pixel >> 24, r = pixel >> 16 & 0xff, g = pixel >> 8 & 0xff;
      if (alpha == 0xff && r > 200 && g < 40)
        ++found.opaque;
      else if (alpha > 0x40 && alpha < 0xe0 && g < 40)
        ++found.sheer;
      else if (alpha == 0xff && r > 200 && g > 90 && g < 200)
        ++found.over_skin;
    }
    return found;
  };
  const Cloth lining = cloth(430), gauze = cloth(640);
  EXPECT_GT(lining.opaque, 60);
  EXPECT_LT(lining.over_skin, 5) << "the legs are hidden by the lining";
  EXPECT_LT(gauze.opaque, 5);
  EXPECT_GT(gauze.sheer, 40) << "the gauze is seen through where there is nothing behind it";
  EXPECT_GT(gauze.over_skin, 20) << "and the legs are seen through it";
}

// Where a bare arm meets a sleeveless top, an outline parts the two: nowhere does the cloth run straight into
// skin, whether the arm lies over the top's shoulder or goes behind it.
TEST_F(Builder, ABareArmIsOutlinedWhereItMeetsASleevelessTop) {
  Write("pictures/r.yaml",
        "defaults: {size: 500x500, shot: bust}\nstand: {cast: man model tank:white jeans:navy}\n"
        "crossed: {cast: man model tank:white jeans:navy arms_crossed}\n"
        "offer: {cast: woman model tank:white shorts:navy offer}\n"
        "behind: {cast: man model tank:white jeans:navy pockets}\n"
        "gown: {cast: woman model gown:white heels:navy}");
  const auto channels = [](uint32_t pixel) {
    return std::array<int, 4>{int(pixel >> 24), int(pixel >> 16 & 0xff), int(pixel >> 8 & 0xff),
                              int(pixel & 0xff)};
  };
  for (const char* name : {"r/stand", "r/crossed", "r/offer", "r/behind", "r/gown"}) {
    const Surface surface = Render(*Library(project_).Find(name), 1);
    const auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface.get()));
    int cloth_rows = 0, unlined = 0;
    std::string first;
    for (int y = 280; y < 500; y += 2) {  // Below the eyes, whose whites are not cloth.
      // What the last plain pixel was: 'c' cloth, 's' skin, 'i' ink; within a few pixels of each other.
      char last = 0;
      int last_x = -99;
      bool cloth = false;
      for (int x = 0; x < 500; ++x) {
        const auto [a, r, g, b] = channels(pixels[y * 500 + x]);
        char kind = 0;
        if (a == 255 && r > 250 && g > 250 && b > 250) kind = 'c';
        if (a == 255 && r > 250 && std::abs(g - 0xe9) < 6 && std::abs(b - 0xdc) < 6) kind = 's';
        if (a == 255 && r + g + b < 560) kind = 'i';
        if (!kind) continue;
        cloth |= kind == 'c';
        if (last && last != kind && last != 'i' && kind != 'i' && x - last_x < 6 && !unlined++)
          first = fmt::format(" first at {},{}", x, y);
        last = kind, last_x = x;
      }
      cloth_rows += cloth;
    }
    EXPECT_GT(cloth_rows, 50) << name;
    EXPECT_EQ(unlined, 0) << name << first;
  }
}

// The wardrobe stacks a sleeveless top or dress on the body's layer: the bare arms below stay in front of it,
// as they are in a figure drawn whole, so that no more of the cloth shows across the shoulders than there.
TEST_F(Builder, ASleevelessLayerLeavesTheBareArmsBelowInFront) {
  Write("pictures/r.yaml",
        "defaults: {size: 350x1000, shot: model}\nbody: {cast: woman model plain only=body}\n"
        "tank: {cast: woman model tank:white only=top}\ngown: {cast: woman model gown:white only=dress}\n"
        "whole_tank: {cast: woman model tank:white shorts:navy}\nwhole_gown: {cast: woman model gown:white}\n"
        "stacked_tank: {layers: [r/body fit, r/tank fit]}\nstacked_gown: {layers: [r/body fit, r/gown fit]}");
  const auto cloth = [&](const std::string& name, int y) {
    return std::ranges::count_if(Row(name, y), [](uint32_t pixel) { return (pixel & 0xffffff) == 0xffffff; });
  };
  for (const std::string garment : {"tank", "gown"}) {
    int rows = 0;
    for (int y = 320; y < 420; y += 3) {  // Down from the shoulders, past the armpits.
      const auto whole = cloth("r/whole_" + garment, y);
      rows += whole > 20;
      EXPECT_LE(cloth("r/stacked_" + garment, y), whole + 2) << garment << " at y = " << y;
    }
    EXPECT_GT(rows, 15) << garment;
  }
}

}  // namespace
}  // namespace pictures
