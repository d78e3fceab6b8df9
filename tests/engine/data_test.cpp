/*
 * Tests the data layer from text to nodes: JSON and YAML reading, templates expanded into plans
 * and built as nodes, then dates, strings and random numbers. The template tests call
 * UseTestContent before they name any content. Those on planning ahead watch a background thread
 * through global atomics that the content functions write, so they reset these before the part
 * they measure. They also switch planning off again at the end, as it is set by a free function
 * and not on the World.
 */
#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

#include "engine/assets/content.h"
#include "engine/assets/directives.h"
#include "engine/assets/node_plan.h"
#include "engine/engine.h"

namespace sixkeys {
namespace {

// Shy has no value of its own and follows Cross, so it is 6, the number the JSON below holds.
ENUM(Mood, Calm, Cross = 5, Shy);

struct Diary {
  std::string title;
  Mood mood = Mood::Calm;
  float weight = 0.1f;
  std::optional<List<int>> pages;
  Map<std::string, bool> seen;
  FIELDS(title, mood, weight, pages, seen);
};

// Turns a failure into text that a matcher can search. Only DataError is caught, so an exception
// of another type still fails the test, and work that succeeds gives a text no expected fault
// matches.
std::string ErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const DataError& error) {
    return error.what();
  }
  return "no error";
}

TEST(Json, KeepsOrderNullsAndShortFloats) {
  const Diary diary{"木子 \"1\"", Mood::Shy, 0.1f, {}, {{"z", true}, {"a", false}}};
  const std::string json =
      R"({"title":"木子 \"1\"","mood":6,"weight":0.1,"pages":null,"seen":{"z":true,"a":false}})";
  EXPECT_EQ(ToJson(diary), json);
  EXPECT_EQ(ToJson(FromJson<Diary>(json)), json);
  // An unknown key is skipped, and a null for a field that cannot be empty leaves its default,
  // here 0.1.
  EXPECT_EQ(FromJson<Diary>(R"({"unknown":[1],"weight":null})").weight, 0.1f);
}

// A key given twice keeps its first place and takes its last value, in a short map and in a long one.
TEST(Json, AKeyGivenTwiceIsOneEntry) {
  for (const int keys : {3, 40}) {
    std::string json, once, yaml;
    Map<int, int> map;
    for (int key = 0; key < keys; ++key) {
      json += fmt::format("\"{}\":{},", key, key);
      // With three keys, the input is 0:0, 1:1, 2:2, 1:-1 and the expected result 0:0, 1:-1, 2:2.
      once += fmt::format("{}\"{}\":{}", key ? "," : "", key, key == 1 ? -1 : key);
      yaml += fmt::format("{}: {}\n", key, key);
      map.push_back({key, key});
    }
    // The typed map gets its second 1 by push_back, without any parsing, and must still be written
    // as one entry.
    map.push_back({1, -1});
    const std::string twice = "{" + json + R"("1":-1})";
    once = "{" + once + "}";
    EXPECT_EQ(ToJson(map), once) << keys;
    EXPECT_EQ(WriteJson(ParseJson(twice)), once) << keys;
    EXPECT_EQ(ToJson(FromJson<Map<int, int>>(twice)), once) << keys;
    // YAML is stricter than JSON here: the repeated key is an error, not an overwrite.
    EXPECT_THAT(ErrorOf([&] { ParseYaml(yaml + "1: 2\n", "yaml"); }),
                testing::HasSubstr("'1' is given twice"))
        << keys;
  }
}

TEST(Json, EscapesWhatATextMustEscape) {
  // Control characters below a space are escaped, while 0x7f goes out as it is. A byte that is not
  // UTF-8 becomes U+FFFD, the three bytes ef bf bd.
  const std::pair<std::string, std::string> cases[] = {
      {"2026-01-01 08:00:00 ~/a", R"("2026-01-01 08:00:00 ~/a")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\t\n\x01\x7f", R"("\t\n\u0001)"
                       "\x7f\""},
      {"木\xff", "\"木\xef\xbf\xbd\""}};
  for (const auto& [text, json] : cases) EXPECT_EQ(WriteJson(Value(text)), json) << text;
}

// 3000000000 is beyond the 2147483647 an int holds. The 100000 open brackets must end in a
// DataError too, not in an exhausted stack.
TEST(Json, RefusesWhatDoesNotFit) {
  for (const std::string& json :
       {std::string("{"), std::string("[]"), std::string(R"({"pages":[3000000000]})"),
        std::string(R"({"mood":"Glad"})"), std::string(100000, '[')})
    EXPECT_THROW(FromJson<Diary>(json), DataError) << json.substr(0, 40);
}

TEST(Templates, PartsTakeParametersAndAreOverriddenByPath) {
  World world;
  UseTestContent();
  // Three books are asked for and the third removed, which leaves Book1 and Book2. The suffixes #1
  // and #2 let one mapping hold two children of the same name without a repeated key; Find reaches
  // them by plain Lid.
  const Ref<Node> shelf = InstantiateYaml(R"(
    extends: parts/Shelf
    with: {books: [{tag: Red}, {}, {}]}
    size: [300, 100]
    /Title: {Text: {size: 60}}
    /Book3: {remove: true}
    /Box/Lid#1: {}
    /Box/Lid#2: {})");
  List<std::string> names;
  for (const Ref<Node>& child : shelf->Children()) names.push_back(child->name);
  EXPECT_THAT(names, testing::ElementsAre("Book1", "Book2", "Box", "Title"));
  EXPECT_EQ(shelf->Find<Text>("Title")->text(), "《书架》");
  EXPECT_EQ(shelf->Find<Text>("Title")->size(), 60);
  EXPECT_EQ(shelf->Find("Book1")->tag, "Red");
  EXPECT_EQ(shelf->Find("Book2")->anchored_position(), Vec2(40, 0));
  EXPECT_EQ(shelf->Find("Box")->child_count(), 2);
  EXPECT_EQ(shelf->Find("Box/Lid")->size(), Vec2(300, 100));
}

// Writes a tree as text, so that two trees built separately can be compared. The scroll view's
// content is given by its path, since the nodes themselves differ between the trees. What is not
// written here, such as scale, is not compared; a ScrollView must have its content set.
std::string Describe(const Node& node) {
  std::string text =
      fmt::format("{} {} {} {} {}", node.name, node.tag, node.active_self(), WriteJson(ToValue(node.size())),
                  WriteJson(ToValue(node.anchored_position())));
  for (const auto& component : node.raw_components()) text += " " + component->type().name;
  if (const Ref<Text> label = node.Get<Text>()) text += " " + label->text();
  if (const Ref<ScrollView> scroll = node.Get<ScrollView>()) text += " " + scroll->content->Path();
  for (const Ref<Node>& child : node.Children()) text += "\n  " + Describe(*child);
  return text;
}

TEST(Templates, BuiltALittleAtATimeTheyComeOutTheSame) {
  World world;
  UseTestContent();
  const auto plan = [](std::string_view yaml) {
    NodePlan plan{"Root"};
    plan.ApplyFile(ParseYaml(yaml, "yaml"), {});
    return plan;
  };
  const NodePlan shelf = plan(R"(
    extends: parts/Shelf
    with: {books: [{tag: Red}, {}, {}]}
    /Title: {Text: {size: 60}, before: Book1}
    /Box/Lid#1: {active: false}
    /Scroll: {ScrollView: {content: Inside}, /Inside: {fill: true}, order: 0})");
  NodeBuilder builder(shelf);
  // Starts at 1 because the call to Advance that finishes the work returns true and is not counted
  // by the loop.
  int rounds = 1;
  while (!builder.Advance([] { return false; })) ++rounds;
  // Without this, a builder that did everything in one call would pass the comparison below and
  // prove nothing about building in parts.
  EXPECT_GT(rounds, 20);
  EXPECT_EQ(Describe(*builder.Take()), Describe(*BuildNodes(shelf)));

  const NodePlan wrong = plan("/A: {ScrollView: {content: Nowhere}}");
  // The name of the content is looked up while building, so the error comes out of Advance and not
  // out of making the plan.
  NodeBuilder broken(wrong);
  EXPECT_THROW(while (!broken.Advance([] { return false; })){}, DataError);
}

TEST(Templates, IncludedAndRepeatedListsAreSplicedIn) {
  UseTestContent();
  // The included file gives 1 and 2. The index of $each starts at 0, so two rounds of index + 3
  // give 3 and 4, and all land in the one flat list.
  const Value list = ParseYaml("[0, {$include: data/numbers}, {$each: 2, $value: $(index + 3)}]", "yaml");
  EXPECT_EQ(WriteJson(Expand(list, {})), "[0,1,2,3,4]");
}

TEST(Templates, ErrorsNameFileLineAndFault) {
  World world;
  UseTestContent();
  const std::pair<const char*, const char*> cases[] = {
      {"Imagine: {}", "unknown class or key 'Imagine'"},
      {"Image: {colour: 1}", "Image has no field 'colour'"},
      {"Image: no/such", "no/such"},
      {"Button: Nothing", "unknown handler 'Nothing'"},
      {"ScrollView: {content: Nowhere}", "no node 'Nowhere'"},
      {"ScrollView: {vertical_bar: .}", "has no Scrollbar"},
      {"Text: {align: Middle}", "Align has no member 'Middle'"},
      {"use: kit/None", "there is no content/templates/kit/None.yaml"},
      {"/A: {use: parts/Shelf, with: {book: 1}}", "unknown parameter 'book'"},
      {"at: [$x, 0]", "unknown parameter 'x'"},
      {"tag: again", "'tag' is given twice"}};
  for (const auto& [line, fault] : cases)
    EXPECT_THAT(ErrorOf([&] { InstantiateYaml(std::string("tag: A\n") + line); }),
                testing::AllOf(testing::StartsWith("yaml:2: "), testing::HasSubstr(fault)));
}

// Names the templates that it may show.
struct Shelves : Component {
  Template plain, called, pure, missing;
  FIELDS(plain, called, pure, missing);
};
COMPONENT(Shelves, Component);

Value ShelfOfTheDay(const Value&) { return ParseYaml("{tag: Called}", "yaml"); }
CONTENT_FUNCTION(ShelfOfTheDay);
// Holds the id of the thread that last ran ShelfOfTheSeason. It is atomic because that may be the
// planning thread while a test reads it on the main one.
std::atomic<std::thread::id> season_read_on;
Value ShelfOfTheSeason(const Value&) {
  season_read_on = std::this_thread::get_id();
  return ParseYaml("{tag: Pure}", "yaml");
}
PURE_CONTENT_FUNCTION(ShelfOfTheSeason);
// Reads of the shelves that hold so many MiB of books.
std::array<std::atomic<int>, 6> heavy_shelves_read;
Value ShelfOfTheCentury(const Value& arguments) {
  // The argument is also the index into the counters, so it must be from 0 to 5; at() throws
  // beyond that.
  const auto mebibytes = static_cast<int>(arguments.Find("mebibytes")->AsInteger());
  ++heavy_shelves_read.at(mebibytes);
  Value books = Value::EmptyMap();
  // Shifting by 20 turns MiB into bytes: 3 gives a tag of 3145728 characters, enough to make plans
  // compete for room.
  books.Set("tag", std::string(size_t(mebibytes) << 20, 'x'));
  return books;
}
PURE_CONTENT_FUNCTION(ShelfOfTheCentury);

TEST(Templates, PlannedAheadTheyBuildAndFailAsOnTheMainThread) {
  UseTestContent();
  // Builds the same shelves with planning on or off, each time in a new World, and returns the
  // names and tags with the error text last. Comparing the two lists shows that planning ahead
  // changes neither the nodes nor the message.
  const auto build = [](bool ahead) {
    World world;
    PlanTemplatesAhead(ahead);
    constexpr std::string_view kShelves =
        "Shelves: {plain: parts/Shelf, called: parts/CalledShelf, pure: parts/PureShelf, missing: "
        "parts/Missing}";
    const Ref<Shelves> shelves = InstantiateYaml(kShelves)->Find<Shelves>("");
    // Spare moments build what is planned, a little at a time.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int frame = 0; frame < 30; ++frame) world.Step();
    List<std::string> built;
    for (const Template& shelf : {shelves->plain, shelves->called, shelves->pure})
      for (const Ref<Node>& child : Instantiate(shelf)->Children()) built.push_back(child->name + child->tag);
    built.push_back(ErrorOf([&] { Instantiate(shelves->missing); }));
    PlanTemplatesAhead(false);
    return built;
  };
  const List<std::string> ahead = build(true);
  EXPECT_THAT(ahead, testing::IsSupersetOf({"BooksCalled", "BooksPure"}));
  EXPECT_THAT(ahead.back(), testing::HasSubstr("there is no content/templates/parts/Missing.yaml"));
  EXPECT_EQ(ahead, build(false));
}

// Frames that give the thread which plans ahead time enough.
void PlayAWhile(World& world) {
  for (int frame = 0; frame < 50; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world.Step();
  }
}

// As many more frames as a busy machine needs for what is awaited, up to five seconds of them.
template <class Awaited>
void PlayUntil(World& world, const Awaited& awaited) {
  // Running out of frames is not reported here, so the caller must check afterwards what it waited
  // for.
  PlayAWhile(world);
  for (int frame = 0; frame < 2500 && !awaited(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world.Step();
  }
}

TEST(Templates, OneNamedLaterIsPlannedAheadThoughOriginalsBuiltAheadHoldTheRoom) {
  UseTestContent();
  World world;
  PlanTemplatesAhead(true);
  const auto play = [&world] { PlayAWhile(world); };
  InstantiateYaml("Shelves: {plain: parts/HugeShelf}");
  play();
  const Ref<Shelves> shelves = InstantiateYaml("Shelves: {pure: parts/PureShelf}")->Find<Shelves>("");
  // The main thread's id serves as the mark for not yet read elsewhere; the wait ends when another
  // thread replaces it.
  season_read_on = std::this_thread::get_id();
  heavy_shelves_read[5] = 0;
  PlayUntil(world, [] { return season_read_on.load() != std::this_thread::get_id(); });
  Instantiate(shelves->pure);
  // Had Instantiate needed to read the shelf itself, it would have put the main thread's id back.
  EXPECT_NE(season_read_on.load(), std::this_thread::get_id());
  // The original that made room is read again behind it.
  PlayUntil(world, [] { return heavy_shelves_read[5] > 0; });
  EXPECT_EQ(heavy_shelves_read[5], 1);
  PlanTemplatesAhead(false);
}

TEST(Templates, WhatAnOriginalBuiltAheadNamesPushesOutNothingAskedSinceItsAsk) {
  UseTestContent();
  World world;
  PlanTemplatesAhead(true);
  InstantiateYaml("Shelves: {plain: parts/CrowdedShelf}");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Spare time begins to build it ahead.
  world.Step();
  // Counting starts afresh here, so the reads checked below are those of the wide and the long
  // shelf.
  heavy_shelves_read[2] = heavy_shelves_read[3] = 0;
  const Ref<Shelves> shelves =
      InstantiateYaml("Shelves: {plain: parts/WideShelf, called: parts/LongShelf}")->Find<Shelves>("");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The two fill the room when its last node, built in a later frame, names another shelf.
  PlayAWhile(world);
  Instantiate(shelves->plain);
  Instantiate(shelves->called);
  // A plan pushed out before its use would have to be read again, and its count would be 2.
  EXPECT_EQ(heavy_shelves_read[3], 1);
  EXPECT_EQ(heavy_shelves_read[2], 1);
  PlanTemplatesAhead(false);
}

TEST(Templates, AScenePlannedAheadStaysForItsLoad) {
  UseTestContent();
  World world;
  PlanTemplatesAhead(true);
  PlanAhead("scenes/parts/Seasonal");
  PlayAWhile(world);
  // Named since, these need its room.
  for (const char* shelves : {"Shelves: {plain: parts/HugeShelf}", "Shelves: {plain: parts/Shelf}"}) {
    InstantiateYaml(shelves);
    PlayAWhile(world);
  }
  // A default id belongs to no thread. If the kept plan is used, it stays; if the scene is read
  // anew on the main thread, that thread's id takes its place.
  season_read_on = std::thread::id();
  BuildOriginal("scenes/parts/Seasonal");
  EXPECT_NE(season_read_on.load(), std::this_thread::get_id());
  PlanTemplatesAhead(false);
}

TEST(Dates, ParseOnlyRealDates) {
  // 2028 is a leap year, so the day after 28 February is the 29th; the same day in 2027 is refused
  // below.
  EXPECT_EQ(DateTime::Parse("20280228", "yyyyMMdd")->PlusDays(1).Format("yyyy-MM-dd"), "2028-02-29");
  for (const char* text : {"20270229", "2027011", "2027-1-1", "20271301", ""})
    EXPECT_FALSE(DateTime::Parse(text, "yyyyMMdd")) << text;
}

// A phone carried into another time zone with the game open: the next look at the clock is in the new one.
TEST(Dates, NowIsInTheZoneOfTheMoment) {
  const char* const outer = std::getenv("TZ");
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> kept = outer ? std::optional<std::string>(outer) : std::nullopt;
  setenv("TZ", "UTC0", 1);
  const DateTime at_home = Now();
  // In a POSIX zone the sign counts westward, so -14 means 14 hours ahead of UTC.
  setenv("TZ", "<+14>-14", 1);
  const DateTime abroad = Now();
  kept ? setenv("TZ", kept->c_str(), 1) : unsetenv("TZ");
  // Makes the C library take up the restored zone, so that later tests do not run in the changed
  // one.
  tzset();
  EXPECT_NEAR(abroad.Seconds() - at_home.Seconds(), 14 * 3600, 2);
}

TEST(Strings, CountCharactersNotBytes) {
  // The arguments are a start and a count, both in characters; a start past the end gives an empty
  // text.
  EXPECT_EQ(Substring("六把a钥匙", 1, 3), "把a钥");
  EXPECT_EQ(Substring("六把", 5), "");
  // Each byte that fits no valid sequence counts as one character, so a three-byte character cut
  // after two bytes counts 2. ToCharacters below agrees, with one U+FFFD for each.
  for (const auto& [text, count] : std::vector<std::pair<std::string, int>>{
           {"", 0}, {"ab", 2}, {"六\xff把", 3}, {"\xff\xfe", 2}, {"把\xe6", 2}, {"\xe6\x8a", 2}})
    EXPECT_EQ(CharacterCount(text), count) << text;
  EXPECT_EQ(ToCharacters("六\xff把"), U"六\uFFFD把");
  EXPECT_EQ(ToCharacters("\xe6\x8a"), U"\uFFFD\uFFFD");
}

TEST(Strings, BlankIsWhiteSpaceOfAnyWidth) {
  for (const char* blank : {"", " ", " \t\n", "\u3000\u3000", " \u00A0\u3000 "})
    EXPECT_TRUE(IsBlank(blank)) << blank;
  for (const char* words : {"a", " 六 ", "\u3000。", "\xff"}) EXPECT_FALSE(IsBlank(words)) << words;
}

TEST(RandomSource, WholeRangesLeaveOutTheirEnd) {
  RandomSource random(3);
  // The fourth place is there to catch a 3, should the range include its end. Each of the others
  // expects about 100 of the 300 draws, so 60 leaves ample margin.
  int seen[4] = {};
  for (int i = 0; i < 300; ++i) ++seen[random.Integer(0, 3)];
  EXPECT_THAT(seen, testing::ElementsAre(testing::Gt(60), testing::Gt(60), testing::Gt(60), 0));
}

}  // namespace
}  // namespace sixkeys
