/*
 * Plays finger, wheel and scrollbar input against one tall strip and checks where its content
 * comes to lie. The scrolled distance runs from 0 at the top to kRange at the bottom, while the
 * bar's value runs the other way, from 1 to 0. Bar changes and clicks are noted in one string that
 * empties when read, so a test also sees what was not sent.
 */
#include "engine/screen_test.h"

namespace sixkeys {
namespace {

class ScrollViewTest : public ScreenTest {
 protected:
  void SetUp() override {
    bar_->on_change.Add(Note("bar"));
    content_->Get<Button>()->on_click.Add(Note("click"));
  }
  float Scrolled() const { return content_->anchored_position().y; }
  // Each move takes a frame of its own, so the view has a speed to coast on although the release
  // adds no distance.
  void Flick() {
    Press({});
    for (int y = 40; y <= 120; y += 40) Move({0, y});
    Release({0, 120});
  }

  static constexpr char kStrip[] = R"(
size: [1000, 1000]
ScrollView: {content: Content, vertical_bar: Bar}
/Content: {anchor: top, size: [1000, 12345.6], Image: {}, Button: {}}
/Bar: {Scrollbar: {}})";
  // The content's height less the view's, 12345.6 - 1000; it has to change with kStrip.
  static constexpr float kRange = 11345.6f;
  // Has to come before the next two members, which are read from it.
  Ref<ScrollView> view_ = Show(kStrip)->Get<ScrollView>();
  Ref<Node> content_ = view_->content;
  Ref<Scrollbar> bar_ = view_->vertical_bar;
};

TEST_F(ScrollViewTest, FollowsTheFingerAndReachesBothEndsExactly) {
  canvas_->Get<Canvas>()->SetScaleFactor(0.5f);
  // A pixel is two units at this scale: 100 scrolls by 200, and 9000 asks for 18000, well past the
  // end.
  Press({});
  Move({0, 100});
  EXPECT_NEAR(Scrolled(), 200, 0.01);
  Move({0, 9000});
  EXPECT_EQ(bar_->value(), 0);
  EXPECT_NEAR(Scrolled(), kRange, 0.05);
  Release({0, -9000});
  Step(30);
  EXPECT_EQ(bar_->value(), 1);
  EXPECT_EQ(Heard(), "bar bar bar");
}

TEST_F(ScrollViewTest, ItsDragCancelsAClickAndAChildsDragWins) {
  Press({});
  // Ten pixels still make a click; a hundred, even sideways where there is nothing to scroll, do
  // not.
  Release({0, 10});
  EXPECT_EQ(Heard(), "click");
  Press({});
  Release({100, 0});
  EXPECT_EQ(Heard(), "");
  content_->Add<PointerTrigger>()->on_begin_drag.Add(Note("child"));
  Flick();
  EXPECT_EQ(Scrolled(), 0);
  EXPECT_THAT(Heard(), testing::StartsWith("child"));
}

TEST_F(ScrollViewTest, APressThatStopsItCoastingIsNoClick) {
  Flick();
  Step(3);
  Press({});
  const float caught = Scrolled();
  Release({});
  Step(5);
  EXPECT_EQ(Scrolled(), caught);
  EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("click")));
  Tap();
  EXPECT_EQ(Heard(), "click");

  // All but at rest, on the screen: at half scale this is half as fast there.
  canvas_->Get<Canvas>()->SetScaleFactor(0.5f);
  // On the screen these are 125 and 175 pixels a second; only the slower still lets the tap click.
  for (const auto& [speed, clicks] : {std::pair(250.f, true), std::pair(350.f, false)}) {
    view_->velocity = {0, speed};
    Tap();
    EXPECT_EQ(Heard() == "click", clicks) << speed;
  }
}

// The frame that lets go has moved with the finger already: it does not coast as well.
TEST_F(ScrollViewTest, AFlingGoesOnFromTheFingerWithoutAJump) {
  Press({});
  for (int y = 40; y <= 120; y += 40) Move({0, y});
  float before = Scrolled();
  Release({0, 160});
  std::vector<float> steps;
  // The first entry is taken before any further frame, so it holds the release alone: 40 from the
  // finger and no coasting.
  for (int frame = 0; frame < 5; ++frame) {
    steps.push_back(Scrolled() - before);
    before = Scrolled();
    Step();
  }
  EXPECT_NEAR(steps[0], 40, 0.01);
  for (size_t frame = 1; frame < steps.size(); ++frame) {
    EXPECT_GT(steps[frame], 0);
    EXPECT_LT(steps[frame], steps[frame - 1]);
  }
}

TEST_F(ScrollViewTest, BarAndContentDriveEachOtherWhileItIsOff) {
  view_->SetEnabled(false);
  bar_->SetValue(0.3f);
  // The bar counts from the bottom, so 0.3 lies 0.7 of the way down. It must then stay exactly
  // 0.3, not a value worked back from the content.
  EXPECT_NEAR(Scrolled(), kRange * 0.7f, 0.05);
  Step(3);
  EXPECT_EQ(bar_->value(), 0.3f);
  EXPECT_EQ(Heard(), "bar");
  content_->SetAnchoredPosition({0, kRange / 2});
  Step();
  EXPECT_NEAR(bar_->value(), 0.5f, 1e-5);
}

TEST_F(ScrollViewTest, AListenerMayHoldTheBarBack) {
  // Sets the bar from within its own notice. The drag alone would take it to about 0.56; held at
  // 0.9, the content stays a tenth of the way down.
  bar_->on_change.Set(Unowned([this](float value) { bar_->SetValue(std::max(value, 0.9f)); }));
  Press({});
  Release({0, 5000});
  Step(60);
  EXPECT_EQ(bar_->value(), 0.9f);
  EXPECT_NEAR(Scrolled(), kRange * 0.1f, 0.05);
}

TEST_F(ScrollViewTest, ABarSetBeforeTheViewIsShownHolds) {
  const Ref<Node> strip = InstantiateYaml(std::string(kStrip) + "\nactive: false", canvas_);
  strip->Find<Scrollbar>("Bar")->SetValue(0);
  strip->SetActive(true);
  Step();
  EXPECT_NEAR(strip->Find("Content")->anchored_position().y, kRange, 0.05);
}

TEST_F(ScrollViewTest, SwitchingOffEndsInertiaAndDrag) {
  Flick();
  Step(5);
  const float coasted = Scrolled();
  EXPECT_GT(coasted, 150);
  view_->vertical = false;
  Step();
  view_->vertical = true;
  Step(5);
  EXPECT_EQ(Scrolled(), coasted);

  Press({});
  Move({0, 100});
  // This ends the drag though the finger is still down, so only the first 100 of the 300 count.
  view_->SetEnabled(false);
  view_->SetEnabled(true);
  Release({0, 300});
  Step(5);
  EXPECT_NEAR(Scrolled(), coasted + 100, 0.01);

  // Switched off by its own listener in the middle of a drag, as a strip holds at a stop, and on again later.
  view_->on_change.Add(Unowned([this](Vec2) { view_->SetEnabled(false); }));
  Press({});
  Move({0, 140});
  Release({0, 140});
  Step(5);
  view_->SetEnabled(true);
  Step(60);
  EXPECT_NEAR(Scrolled(), coasted + 240, 0.01);
}

TEST_F(ScrollViewTest, ContentOutOfRangeSettlesBack) {
  for (ScrollLimit limit : {ScrollLimit::Clamped, ScrollLimit::Elastic}) {
    view_->limit = limit;
    // Above the top, where the bar already stands at 1, so settling back gives it nothing to
    // report.
    content_->SetAnchoredPosition({0, -300});
    Step(60);
    EXPECT_NEAR(Scrolled(), 0, 0.05);
    EXPECT_EQ(Heard(), "");
  }
}

TEST_F(ScrollViewTest, KeepsItsPlaceWhileScaledToNothing) {
  FeedWheel(Point({}), {0, -2});
  Step();
  const float scrolled = Scrolled();
  EXPECT_GT(scrolled, 0);
  // With no size on the screen, the view must neither move its content nor report a change; the
  // one note is the wheel's.
  view_->node()->SetScale(0);
  Step(2);
  EXPECT_EQ(Scrolled(), scrolled);
  EXPECT_EQ(Heard(), "bar");
}

// A page that stops its strip at a picture stops where the whole picture has come into sight.
TEST_F(ScrollViewTest, FindsWhereAPartFirstLiesWhollyInSight) {
  const Ref<Node> view = view_->node();
  const auto part = [&](std::string_view yaml) { return InstantiateYaml(yaml, content_); };
  const Ref<Node> low = part("{anchor: bottom, at: [0, 2000], size: [100, 300]}"),
                  tall = part("{anchor: bottom, at: [0, 6000], size: [100, 1500]}"),
                  first = part("{anchor: top, at: [0, -300], size: [100, 100]}");
  Step();
  // A part that fits comes to rest with its bottom edge on the view's. The tall one, 1500 against
  // 1000, can never be seen whole, so the top edges meet instead.
  view_->SetVerticalPosition(view_->VerticalPositionShowing(*low));
  EXPECT_NEAR(ScreenRectOf(low).min.y, ScreenRectOf(view).min.y, 0.05);
  view_->SetVerticalPosition(view_->VerticalPositionShowing(*tall));
  EXPECT_NEAR(ScreenRectOf(tall).max.y, ScreenRectOf(view).max.y, 0.05);
  EXPECT_EQ(view_->VerticalPositionShowing(*first), 1);
  // Scaled, the same.
  canvas_->Get<Canvas>()->SetScaleFactor(0.5f);
  Step();
  view_->SetVerticalPosition(view_->VerticalPositionShowing(*low));
  EXPECT_NEAR(ScreenRectOf(low).min.y, ScreenRectOf(view).min.y, 0.05);
}

}  // namespace
}  // namespace sixkeys
