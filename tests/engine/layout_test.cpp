#include "engine/screen_test.h"

namespace sixkeys {
namespace {

using LayoutTest = ScreenTest;

// From the parent's upper left corner, rightwards and down.
Vec2 CornerOf(const Ref<Node>& node) {
  const Rect own = node->WorldBounds(), parent = node->parent()->WorldBounds();
  return {own.min.x - parent.min.x, parent.max.y - own.max.y};
}

TEST_F(LayoutTest, PlacesAndSizesTheLastChild) {
  const struct {
    const char* group;
    Vec2 corner, size;
  } kCases[] = {
      {"VerticalLayout: {spacing: 10, padding: [1, 2, 3, 4], align: TopLeft}", {1, 62}, {100, 50}},
      {"VerticalLayout: {align: BottomRight}", {300, 350}, {100, 50}},
      {"VerticalLayout: {padding: 20, control_width: true, expand_width: true}", {20, 70}, {360, 50}},
      {"HorizontalLayout: {spacing: 20, align: Centre}", {210, 175}, {100, 50}},
      {"HorizontalLayout: {expand_width: true, align: Top}", {250, 0}, {100, 50}},
      {"HorizontalLayout: {control_width: true}", {100, 0}, {300, 50}},
      {"GridLayout: {cell: [150, 80], spacing: 10, align: TopLeft}", {160, 0}, {150, 80}},
      {"GridLayout: {cell: [200, 80], spacing: 10, align: Top}", {100, 90}, {200, 80}},
      {"GridLayout: {cell: [50, 80], columns: 1, align: TopLeft}", {0, 80}, {50, 80}},
  };
  for (const auto& [group, corner, size] : kCases) {
    const Ref<Node> last = Show(std::string(group) + R"(
size: [400, 400]
/First: {size: [100, 50]}
/Hidden: {size: [100, 50], active: false}
/Ignored: {size: [100, 50], LayoutElement: {ignore: true}}
/Last: {size: [100, 50], pivot: [0.2, 0.9], LayoutElement: {flexible_width: 1}})")
                               ->Find("Last");
    EXPECT_THAT(CornerOf(last), IsNear(corner.x, corner.y)) << group;
    EXPECT_THAT(last->size(), IsNear(size.x, size.y)) << group;
  }
}

TEST_F(LayoutTest, NestedGroupsAndFittersSettleInOneRebuild) {
  const Ref<Node> list = Show(R"(
size: [600, 0]
VerticalLayout: {spacing: 10}
SizeFitter: Height
/Bubble:
  size: [1, 1]
  VerticalLayout: {padding: 30, control_width: true, control_height: true}
  SizeFitter: Both
  /Text: {Text: {text: 好, max_width: 300}}
/Next: {size: [100, 50]})");
  const Ref<Text> text = list->Find<Text>("Bubble/Text");
  const float line = text->node()->size().y;
  text->SetText("今天晚上我们一起去海边看烟花吧");
  RebuildLayout(list);
  const Vec2 size = text->node()->size();
  EXPECT_LE(size.x, 300);
  EXPECT_GT(size.y, line * 2);
  EXPECT_FALSE(text->Overflows());
  EXPECT_THAT(CornerOf(list->Find("Next")), IsNear(250, size.y + 70));
  EXPECT_THAT(list->size(), IsNear(600, size.y + 120));

  text->SetText("好");
  Step();
  EXPECT_THAT(list->size(), IsNear(600, line + 120));
}

TEST_F(LayoutTest, AStretchedGroupFollowsAResizedAncestorInTheSameFrame) {
  const Ref<Node> outer = Show(R"(
size: [400, 400]
VerticalLayout: {control_width: true, expand_width: true}
/Row: {size: [1, 100], /Inner: {fill: true, HorizontalLayout: {align: TopRight}, /Cell: {size: [50, 50]}}})");
  outer->SetSize({800, 400});
  Step();
  EXPECT_THAT(CornerOf(outer->Find("Row/Inner/Cell")), IsNear(750, 0));
}

TEST_F(LayoutTest, AMovedChildStaysUntilSomethingChanges) {
  const Ref<Node> list =
      Show("{size: [100, 400], VerticalLayout: {}, /A: {size: [100, 50]}, /B: {size: [100, 50]}}");
  const Ref<Node> b = list->Find("B");
  b->SetAnchoredPosition(b->anchored_position() + Vec2(7, 0));
  list->SetAnchoredPosition({30, 30});
  Step(2);
  EXPECT_THAT(CornerOf(b), IsNear(7, 50));
  Destroy(list->Find("A"));
  Step();
  EXPECT_THAT(CornerOf(b), IsNear(0, 0));
}

TEST_F(LayoutTest, APictureGrowsToATallerParentAndShrinksOnlyIfAsked) {
  const Ref<Node> view = Show(R"(
size: [1242, 3036]
/Picture: {size: [2016, 2688], GrowToParentHeight: {}}
/Scene: {size: [2016, 2688], GrowToParentHeight: {shrink: true}})");
  const Ref<Node> picture = view->Find("Picture"), scene = view->Find("Scene");
  EXPECT_THAT(picture->scale(), IsNear(3036.f / 2688, 3036.f / 2688));
  EXPECT_THAT(picture->WorldBounds().size(), IsNear(2016.f * 3036 / 2688, 3036));
  EXPECT_THAT(scene->scale(), IsNear(3036.f / 2688, 3036.f / 2688));

  // One that is to shrink shows whole on a lower parent too.
  view->SetSize({1656, 2208});
  Step();
  EXPECT_THAT(picture->scale(), IsNear(1, 1));
  EXPECT_THAT(scene->WorldBounds().size(), IsNear(1656, 2208));
}

// What lies on a picture that covers a wider parent grows with it, as the picture itself does.
TEST_F(LayoutTest, WhatCoversGrowsToAWiderParentAsThePictureDoes) {
  const Ref<Node> view = Show(R"(
size: [3036, 1242]
/Studio: {fill: true, Image: {color: "#fff", fit: Cover}, /Set: {size: [2688, 1242], GrowToParentHeight: {cover: true}}}
/Height: {size: [2688, 1242], GrowToParentHeight: {}})");
  EXPECT_THAT(view->Find("Studio/Set")->WorldBounds().size(), IsNear(3036, 1242.f * 3036 / 2688));
  EXPECT_THAT(view->Find("Height")->scale(), IsNear(1, 1));

  view->SetSize({2208, 1242});
  Step();
  EXPECT_THAT(view->Find("Studio/Set")->scale(), IsNear(1, 1));
}

TEST_F(LayoutTest, WhatKeepsToTheBottomIsCentredOnALowerParent) {
  const Ref<Node> view = Show(R"(
size: [1242, 2944]
/Body: {KeepToBottom: {}, /Counter: {anchor: bottom, at: [0, 300], size: [1000, 200]}})");
  const Ref<Node> body = view->Find("Body"), counter = body->Find("Counter");
  EXPECT_THAT(body->WorldBounds().size(), IsNear(1242, 2688));
  EXPECT_THAT(CornerOf(body), IsNear(0, 256));
  EXPECT_THAT(CornerOf(counter), IsNear(121, 2188));

  view->SetSize({1656, 2208});
  Step();
  EXPECT_THAT(body->WorldBounds().size(), IsNear(1656, 2208));
  EXPECT_THAT(CornerOf(body), IsNear(0, 0));
}

// One that is no lower than the layout's height stands on the bottom of a lower parent and reaches above it,
// and with no most fills a taller one.
TEST_F(LayoutTest, WhatKeepsToTheBottomNoLowerThanALeastReachesAboveALowerParent) {
  const Ref<Node> view = Show(R"(
size: [1656, 2208]
/Body: {KeepToBottom: {least: 2688, most: -1}, /Card: {size: [1140, 1500]}})");
  const Ref<Node> body = view->Find("Body"), card = body->Find("Card");
  EXPECT_THAT(body->WorldBounds().size(), IsNear(1656, 2688));
  EXPECT_THAT(CornerOf(body), IsNear(0, -480));
  EXPECT_THAT(CornerOf(card), IsNear(258, 594));

  view->SetSize({1242, 3036});
  Step();
  EXPECT_THAT(body->WorldBounds().size(), IsNear(1242, 3036));
  EXPECT_THAT(CornerOf(body), IsNear(0, 0));
  EXPECT_THAT(CornerOf(card), IsNear(51, 768));
}

// A name by the screen's edge, on a place grown for a narrow screen, is moved in just far enough to be whole,
// and goes back where it was put once it fits there; a move by its owner is where it is put from then on.
TEST_F(LayoutTest, WhatStaysOnTheScreenIsMovedInAsLittleAsKeepsItWhole) {
  const Vec2 screen = ScreenSize();
  const Ref<Node> place = Show(fmt::format(R"(
size: [{}, {}]
scale: 2
/Name: {{at: [{}, 0], size: [100, 40], StayOnScreen: {{}}, /Tag: {{at: [0, 30], size: [140, 20], Image: {{}}}}}})",
                                           screen.x / 2, screen.y / 2, screen.x / 4 - 40));
  const Ref<Node> name = place->Find("Name");
  Step();
  EXPECT_THAT(ShownScreenRectOf(name).max, IsNear(screen.x, screen.y / 2 + 80));
  EXPECT_THAT(name->anchored_position(), IsNear(screen.x / 4 - 70, 0));

  place->SetScale(1);
  Step(2);
  EXPECT_THAT(name->anchored_position(), IsNear(screen.x / 4 - 40, 0));

  place->SetScale(2);
  name->SetAnchoredPosition({-screen.x / 4 + 10, 0});
  Step(2);
  EXPECT_NEAR(ShownScreenRectOf(name).min.x, 0, 0.02f);
  EXPECT_THAT(name->anchored_position(), IsNear(-screen.x / 4 + 70, 0));
}

// A place grown to cover a narrow screen slides sideways to show what it keeps whole, no further than leaves
// the screen covered, and stays in the middle where they cannot all be seen at once.
TEST_F(LayoutTest, APlaceThatCoversTheScreenSlidesWithinItToShowWhatItKeeps) {
  const Vec2 screen = ScreenSize();
  const Ref<Node> place = Show(fmt::format(R"(
size: [{}, {}]
scale: 2
StayOnScreen: {{keep: [Walkers, Goal], covering: true}}
/Walkers: {{at: [{}, 0], size: 40, Image: {{}}}}
/Goal: {{size: 20, Image: {{}}}})",
                                           screen.x, screen.y / 2, -screen.x / 4 - 20));
  const Ref<Node> walkers = place->Find("Walkers"), goal = place->Find("Goal");
  Step(2);
  EXPECT_NEAR(ShownScreenRectOf(walkers).min.x, 0, 0.02f);
  EXPECT_THAT(place->anchored_position(), IsNear(80, 0));

  walkers->SetAnchoredPosition({-screen.x / 2 - 20, 0});
  goal->SetAnchoredPosition({-screen.x / 4, 0});
  Step(2);
  EXPECT_THAT(place->anchored_position(), IsNear(screen.x / 2, 0));
  EXPECT_NEAR(ScreenRectOf(place).min.x, 0, 0.02f);

  goal->SetAnchoredPosition({screen.x / 2 - 10, 0});
  Step(2);
  EXPECT_THAT(place->anchored_position(), IsNear(0, 0));
}

// Words that would have to be moved in from the edge stand at their other place instead, and back at the
// first once it shows them whole.
TEST_F(LayoutTest, WhatCannotStayWhereItWasPutStandsAtItsOtherPlace) {
  const Vec2 screen = ScreenSize();
  const Ref<Node> place = Show(fmt::format(R"(
size: [{}, {}]
/Words: {{at: [{}, 0], size: [200, 40], Image: {{}}, StayOnScreen: {{instead: [-50, -100]}}}})",
                                           screen.x, screen.y, screen.x / 2 - 50));
  const Ref<Node> words = place->Find("Words");
  Step(2);
  EXPECT_THAT(words->anchored_position(), IsNear(-50, -100));

  place->SetSize({screen.x * 2, screen.y});
  place->SetScale(0.5f);
  Step(2);
  EXPECT_THAT(words->anchored_position(), IsNear(screen.x / 2 - 50, 0));
}

}  // namespace
}  // namespace sixkeys
