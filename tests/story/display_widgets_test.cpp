/*
 * Drives small display widgets on a simulated screen and checks what a player would see. A test
 * builds its nodes from a snippet of YAML, sends touches or calls a widget's own method, advances
 * time with Step, and then reads angles, colours, pictures and material values back from the
 * nodes. Callbacks are wired to Note; Heard returns the notes gathered since it was last asked, so
 * one comparison covers one stretch of a test. The last test also waits in real time for pictures
 * to load.
 */
#include <unistd.h>

#include "engine/one_answer.h"
#include "engine/screen_test.h"
#include "story/widgets/displays.h"
#include "story/widgets/image_effects.h"
#include "story/widgets/load_image.h"
#include "story/widgets/weather.h"

namespace sixkeys {
namespace {

using DisplayWidgets = ScreenTest;

// The hand hangs below its fingertip, where a round button's label is. It turns off the words it would hide,
// and off words in a bubble beside it, but not off the screen; with nothing in the way it keeps its turn.
TEST_F(DisplayWidgets, AHintsHandTurnsOffTheWordsAroundWhatItPointsAt) {
  constexpr const char* kButton =
      "/Button: {use: kit/RoundButton, with: {icon: props/phone, label: 消息, size: 170}}";
  // `tilt` is the angle the hint is asked for; `turns` says whether the hand must end up at a
  // different one.
  struct Case {
    std::string around;
    float x, tilt;
    bool turns;
  };
  // With 560 the button's centre is 61 units from the right edge of a screen 1242 wide, which
  // leaves the hand little room on that side. The tilt of 40 on an empty page must come through
  // unchanged.
  const Case kCases[] = {
      {"", 0, 0, false},
      {"", 0, 40, false},
      {kButton, 0, 0, true},
      {kButton, 560, 0, true},
      {fmt::format(
           "{}\n/Words: {{use: Homepage/parts/Tip, with: {{text: 先看看吧}}, pivot: left, at: [120, 60]}}",
           kButton),
       0, 0, true},
  };
  for (const Case& one : kCases) {
    const Ref<Node> page =
        Show(fmt::format("at: [{}, 0]\nsize: [0, 0]\n{}\n/Hint: {{use: kit/Hint, with: {{tilt: {}}}}}\n",
                         one.x, one.around, one.tilt));
    Step(2);
    const Ref<Node> hand = page->Find("Hint/Hand");
    SCOPED_TRACE(one.around);
    EXPECT_EQ(hand->angle() != one.tilt, one.turns) << hand->angle();
    for (const Ref<Text>& words : page->GetAllInChildren<Text>())
      EXPECT_LT(hand->Get<Image>()->Hides(*words), 0.05f) << words->text();
    EXPECT_TRUE(canvas_->WorldBounds().Contains(hand->WorldBounds()));
    // The page has to go before the next case is built, or its button and words would still be on
    // the canvas.
    DestroyNow(page);
    Step();
  }
}

// Shown by a delayed call, after the step's updates, it has turned before the step is drawn.
TEST_F(DisplayWidgets, AHintShownLateInAStepHasTurnedBeforeItIsDrawn) {
  const Ref<Node> page = Show(
      "size: [0, 0]\n/Button: {use: kit/RoundButton, with: {icon: props/phone, label: 消息, size: 170}}\n"
      "/Hint: {use: kit/Hint, active: false}\n");
  const Ref<Node> hint = page->Find("Hint");
  // The call hangs on a component of the canvas because the hint itself is still inactive.
  canvas_->Add<Component>()->Delay(0, [hint] { hint->SetActive(true); });
  Step();
  ASSERT_TRUE(hint->active());
  EXPECT_NE(hint->Find("Hand")->angle(), 0);
}

TEST_F(DisplayWidgets, ARevealPausesOnceAtEachPointThatHasAnAction) {
  const auto reveal = Show("{Image: {}, SetImageAlpha: {}}")->Get<SetImageAlpha>();
  // A reference into the live material, so the later checks read the current values and not a
  // copy.
  Map<std::string, float>& shown = reveal->Get<Image>()->material.floats;
  reveal->_OneAction = Note("one");
  reveal->_TherrAction = Note("three");
  reveal->_EndAction = Note("end");
  const std::pair<const char*, float> kStops[] = {{"one", 0.132f}, {"three", 0.902f}, {"end", 1.002f}};
  for (const auto& [heard, value] : kStops) {
    // The same call continues the reveal from wherever it paused. 260 steps are enough for any of
    // the three stretches, and a pause reported twice would put a second word into Heard().
    reveal->OpenSetImage();
    Step(260);
    EXPECT_EQ(Heard(), heard);
    EXPECT_NEAR(shown["_AlphaTY"], value, 0.0025f);
  }
  // The second variant drives `_AlphaPower` instead and reports through the same end action.
  reveal->OpenSetImageTwo();
  Step(163);
  EXPECT_EQ(Heard(), "end");
  EXPECT_GE(shown["_AlphaPower"], 1);
}

TEST_F(DisplayWidgets, TheRippleStartsOnceForEachEnabling) {
  const auto ripple = InstantiateYaml("{Camera: {}, WaterWaveEffect: {}}")->Get<WaterWaveEffect>();
  Material& effect = ripple->Get<Camera>()->effect;
  Step(10);
  Press({0, 672});
  Step(58);
  Release({});
  // This press comes while the first ripple is running and must not restart it.
  Press({300, 0});
  Release({});
  EXPECT_NEAR(effect.floats["_curWaveDis"], 0.305f, 0.001f);
  // The start is kept as a share of the screen: (0 + 621) / 1242 = 0.5 and (672 + 1344) / 2688 =
  // 0.75. Had the second press counted, y would be 0.5.
  EXPECT_EQ(effect.colors["_startPos"], (Color{0.5f, 0.75f, 0, 0}));
  ripple->SetEnabled(false);
  EXPECT_EQ(effect.shader, Shader::Plain);
  // With `_selfMotion` the ripple starts on enabling, without a press, so the start position is
  // zero rather than the one left from the touch.
  ripple->_selfMotion = true;
  ripple->SetEnabled(true);
  Step();
  EXPECT_EQ(effect.shader, Shader::Ripple);
  EXPECT_EQ(effect.colors["_startPos"], (Color{0, 0, 0, 0}));
}

TEST_F(DisplayWidgets, AMouthTalksForItsBudget) {
  // The clip moves x by 60 in a second, one unit a step, so x tells how many steps the mouth has
  // talked. Its OverAnimation event falls at x = 12, and talking goes on past it.
  const auto mouth = Show(R"(
    AnimationAssist: {}
    Animator: {enabled: false, states: {Talk: {ease: Linear, keys: {.x: {0: 0, 1: 60}}, events: {0.2: OverAnimation}}}})")
                         ->Get<AnimationAssist>();
  mouth->_endAction = Note("over");
  mouth->PlayAnimator(10);
  Step(5);
  mouth->PlayAnimator(20);
  Step(60);
  // 25 is the 5 steps already talked plus the new budget of 20. The second call replaces the 5
  // steps left of the first budget; adding them would give 30.
  EXPECT_NEAR(mouth->node()->anchored_position().x, 25, 1.01);
  EXPECT_EQ(Heard(), "over");
}

TEST_F(DisplayWidgets, RingsAndSlidersShowTheirValue) {
  const auto ring = Show("{use: kit/ProgressRing}")->Get<CircleProcessBar>();
  // The text rounds down, so 0.999 reads 99% and 100% appears at a full ring. Values outside 0 to
  // 1 are clamped for both the text and the fill.
  for (const auto& [value, text] : {std::pair{0.999f, "99%"}, {1.5f, "100%"}, {-1.f, "0%"}}) {
    ring->SetProgressValue(value);
    EXPECT_EQ(ring->Find<Text>("Indicator")->text(), text);
    EXPECT_EQ(ring->Find<Image>("Process")->fill(), Clamp01(value));
  }
  const Ref<Node> slider =
      Show("{size: [400, 100], Image: {}, Slider: {fill: Fill}, SliderColor: {}, /Fill: {Image: {}}}");
  // The slider spans -200 to 200, so a tap at -100 sets a quarter, and 199.9 sets 0.99975, close
  // enough to full for red to be gone.
  Tap({-100, 0});
  EXPECT_NEAR(slider->Find<Image>("Fill")->color.g, 0.46f, 0.001);
  Tap({199.9f, 0});
  EXPECT_NEAR(slider->Find<Image>("Fill")->color.r, 0, 0.001);
}

TEST_F(DisplayWidgets, APressShowsAGlowAndTheWheelZooms) {
  const Ref<Node> node = Show(R"(
    Image: {}
    ButtonStatus: Glow
    MoveAndScroll: Eye
    /Glow: {active: false}
    /Eye: {Camera: {}})");
  Press({});
  EXPECT_TRUE(node->Find("Glow")->active());
  Release({});
  EXPECT_FALSE(node->Find("Glow")->active());
  // The wheel event takes a step to reach the widget. The expected size is 1344 * 1.732, about
  // 2328.
  FeedWheel(Point({}), {0, 10});
  Step();
  EXPECT_NEAR(node->Find<Camera>("Eye")->size, 1344 * std::sqrt(3.f), 0.1);
}

TEST_F(DisplayWidgets, RainFallsSplashesAndStartsAgain) {
  const Ref<Node> rain = Show("{use: kit/Rain, with: {size: [800, 500], drops: 2}}");
  const auto drop = rain->Find<Image>("Drop0");
  List<std::string> seen;
  for (int frame = 0; frame < 80; ++frame, Step()) {
    const std::string now = fmt::format("{} {:.0f}", drop->picture.name(), drop->node()->local_position().y);
    // Consecutive repeats are dropped, which leaves the stages of one round. An intermediate
    // height would add an entry, so the list also shows that the drop jumps from 30 to -190 within
    // a step.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
    // The second drop has no width until frame 30, so the two do not fall together.
    EXPECT_EQ(rain->Find("Drop1")->size().x > 0, frame >= 30) << frame;
  }
  EXPECT_THAT(
      seen, testing::ElementsAre("drop 30", "drop -190", "splash -190", "ring -190", "drop 250", "drop 30"));
}

TEST_F(DisplayWidgets, StarsTwinkleInCyclesOnlyWhileTheirPageIsShown) {
  const Ref<Node> sky =
      Show("{use: kit/StarrySky, with: {stars: 4}, StarrySky: {_blinkIndex: 1, _chagerBlinkValue: 20}}");
  // Counts changes from lit to dark: `exchange` returns the previous state and stores the new one
  // before `!lit` is read. As `lit` starts true, a star that is dark from the outset counts once,
  // hence the allowance of 1 for the hidden page.
  const auto blinks_in = [&](int frames) {
    int blinks = 0;
    for (bool lit = true; frames-- > 0; Step())
      blinks += std::exchange(lit, sky->Child(0)->Get<Image>()->color.a > 0) && !lit;
    return blinks;
  };
  const int shown = blinks_in(600);
  EXPECT_GT(shown, 15);
  sky->SetActive(false);
  EXPECT_LE(blinks_in(600), 1);
  sky->SetActive(true);
  // Parking and showing again must leave one blinking cycle running. A second one beside it would
  // push the count well above `shown`.
  sky->Park();
  sky->SetActive(true);
  EXPECT_NEAR(blinks_in(600), shown, 4);
  EXPECT_EQ(sky->child_count(), 4);
  DestroyNow(sky);
  Step(60);
}

TEST_F(DisplayWidgets, OnlyTheLatestGoodAnswerBecomesThePicture) {
  const Ref<Node> row = Show("{Image: {}, LoadImage: {}, /Other: {Image: {}, LoadImage: {}}}");
  const auto loader = row->Get<LoadImage>(), other = row->Find<LoadImage>("Other");
  // Both unwanted answers carry a valid picture. The 9x9 one can be turned down only for being out
  // of date, and the 5x5 one only for its status.
  const OneAnswer stale("200 OK", EncodePng(Bitmap(9, 9))), missing("404 Not Found", EncodePng(Bitmap(5, 5))),
      good("200 OK", EncodePng(Bitmap(3, 2)));
  other->SetURL(stale.url);
  other->SetURL(missing.url);
  loader->SetURL(good.url);
  // Loading runs in real time, so each frame sleeps a millisecond. The loop goes on for 50 frames
  // after `loader->URL` is first seen filled, to give a late answer for `other` the chance to
  // arrive, and gives up after 5000.
  for (int frame = 0, after = 0; frame < 5000 && after < 50; ++frame, after += !loader->URL.empty(), Step())
    usleep(1000);
  EXPECT_THAT(row->Get<Image>()->picture.size(), IsNear(3, 2));
  EXPECT_FALSE(other->Get<Image>()->picture);
}

}  // namespace
}  // namespace sixkeys
