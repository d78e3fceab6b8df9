#include "engine/screen_test.h"

namespace sixkeys {
namespace {

using ControlsTest = ScreenTest;

TEST_F(ControlsTest, InAGroupTheOldToggleGoesOffFirst) {
  const Ref<Node> tabs = Show(R"(
ToggleGroup: {}
/A: {at: [-200, 0], size: [100, 100], Image: {}, Toggle: {group: .., on: true, shown_when_on: Mark}, /Mark: {}}
/B: {at: [200, 0], size: [100, 100], Image: {}, Toggle: {group: ..}})");
  const Ref<Toggle> a = tabs->Find<Toggle>("A"), b = tabs->Find<Toggle>("B");
  a->on_change.Add(Note("a"));
  b->on_change.Add(Note("b"));
  Tap({200, 0});
  EXPECT_EQ(Heard(), "a b");
  EXPECT_FALSE(a->on() || tabs->Find("A/Mark")->active());
  Tap({200, 0});
  b->SetOn(true);
  EXPECT_EQ(Heard(), "");
  a->SetOn(true);
  EXPECT_EQ(Heard(), "b a");
  b->SetOnSilently(true);
  EXPECT_EQ(Heard(), "");
  EXPECT_FALSE(a->on());
}

// A quick double tap switches a toggle once, as a single tap would; a tap once the moment has passed switches
// it back, and its neighbour answers at once.
TEST_F(ControlsTest, AQuickDoubleTapSwitchesAToggleOnce) {
  const Ref<Node> row = Show(R"(
/A: {at: [-200, 0], size: [100, 100], Image: {}, Toggle: {}}
/B: {at: [200, 0], size: [100, 100], Image: {}, Toggle: {}})");
  const Ref<Toggle> a = row->Find<Toggle>("A"), b = row->Find<Toggle>("B");
  a->on_change.Add(Note("a"));
  b->on_change.Add(Note("b"));
  Tap({-200, 0});
  Step(6);
  Tap({-200, 0});
  Tap({200, 0});
  EXPECT_EQ(Heard(), "a b");
  EXPECT_TRUE(a->on() && b->on());
  Step(static_cast<int>(kSettleSeconds * kStepsPerSecond));
  Tap({-200, 0});
  EXPECT_EQ(Heard(), "a");
  EXPECT_FALSE(a->on());
}

// One that has come up under the finger swallows taps for a moment, looking as it always does.
TEST_F(ControlsTest, AHeldButtonSwallowsTapsForAMomentWithoutPaling) {
  const Ref<Button> button = Show("{size: [200, 100], Image: {}, Button: {}}")->Get<Button>();
  button->on_click.Add(Note("click"));
  button->HoldTaps();
  Tap();
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(button->FeedbackTint(), Color());
  // Each tap takes two frames.
  Step(static_cast<int>(kSettleSeconds * kStepsPerSecond) - 6);
  Tap();
  EXPECT_EQ(Heard(), "");
  Step(2);
  Tap();
  EXPECT_EQ(Heard(), "click");
  // A tap pressed while it holds is swallowed however late it is let go; one pressed before it holds is not.
  button->HoldTaps();
  Press({});
  Step(static_cast<int>(kSettleSeconds * kStepsPerSecond));
  Release({});
  EXPECT_EQ(Heard(), "");
  Press({});
  Step();
  button->HoldTaps(kStepSeconds);
  Step(2);
  Release({});
  EXPECT_EQ(Heard(), "click");
  // Held again before the hold is over, it still swallows the tap pressed early in the first.
  button->HoldTaps();
  Step(6);
  Press({});
  Step(6);
  button->HoldTaps();
  Step(static_cast<int>(kSettleSeconds * kStepsPerSecond) + 1);
  Release({});
  EXPECT_EQ(Heard(), "");
}

// A page that opens holds its taps until the player has seen it, however long it takes to reach the screen,
// and takes a tap made once it is there; a tap that waited its turn behind the one that opened it takes
// nothing either.
TEST_F(ControlsTest, AnOpeningPageTakesNoTapMadeBeforeItWasSeen) {
  constexpr int kSettleFrames = kSettleSeconds * kStepsPerSecond;
  const struct {
    const char* what;
    int frames_unseen;  // From the opening until the screen shows it.
    bool pressed_unseen;
    int frames_seen;  // From then until the finger is let go, or is pressed and let go.
    const char* heard;
  } kCases[] = {
      {"on the screen at once", 0, false, kSettleFrames, "page"},
      {"still on its way when its moment has passed", 2 * kSettleFrames, true, kSettleFrames, ""},
      {"tapped as soon as it came, after its moment", 2 * kSettleFrames, false, 1, "page"},
  };
  const Ref<Node> home = Show("{size: [600, 600], Image: {}, Button: {}}");
  home->Get<Button>()->on_click.Add(Note("home"));
  for (const auto& [what, frames_unseen, pressed_unseen, frames_seen, heard] : kCases) {
    ScreenShows(Time().game_time);
    const Ref<Node> page = Show("{size: [400, 400], Image: {}, Button: {}}");
    page->Get<Button>()->on_click.Add(Note("page"));
    HoldTapsIn(page);
    Step(frames_unseen);
    if (pressed_unseen) Press({});
    ScreenShows(Time().game_time);
    Step(frames_seen);
    if (!pressed_unseen) Press({});
    Release({});
    EXPECT_EQ(Heard(), heard) << what;
    DestroyNow(page);
    Step(kSettleFrames);
  }

  // The second of two taps made in one frame comes in the frame after, once the first has brought up a
  // button that holds its taps only for a frame.
  const Ref<Button> button = home->Get<Button>();
  button->on_click.Add(Unowned([&] { button->HoldTaps(kStepSeconds); }));
  for (int tap = 0; tap < 2; ++tap) {
    FeedPress(0, Point({}));
    FeedRelease(0, Point({}));
  }
  Step(3);
  EXPECT_EQ(Heard(), "home");
}

// What a harness that steps faster than its window waits for: the time the latest moment of holding began,
// which a hold renewed within its moment leaves where it was.
TEST_F(ControlsTest, TheLatestHoldSaysWhenItsMomentBegan) {
  const Ref<Node> row = Show(R"(
/A: {at: [-200, 0], size: [100, 100], Image: {}, Button: {}}
/B: {at: [200, 0], size: [100, 100], Image: {}, Button: {}})");
  ScreenShows(Time().game_time);
  Step();
  const double began = Time().game_time;
  row->Find<Button>("A")->HoldTaps();
  Step(3);
  row->Find<Button>("A")->HoldTaps();
  EXPECT_EQ(LatestTapHoldBegun(), began);
  EXPECT_FALSE(ScreenHasShown(LatestTapHoldBegun()));
  row->Find<Button>("B")->HoldTaps();
  EXPECT_EQ(LatestTapHoldBegun(), Time().game_time);
  ScreenShows(Time().game_time);
  EXPECT_TRUE(ScreenHasShown(LatestTapHoldBegun()));
}

// The look follows the finger as a release would: on the button it taps, off it it taps nothing.
TEST_F(ControlsTest, APressedButtonLooksPressedOnlyWhileTheFingerIsOnIt) {
  const Ref<Button> button = Show("{size: [200, 100], Image: {}, Button: {}}")->Get<Button>();
  button->on_click.Add(Note("click"));
  const auto pressed = [&] { return button->FeedbackTint() != Color() && button->FeedbackScale() < 1; };
  Press({});
  EXPECT_TRUE(pressed());
  Move({300, 0});
  EXPECT_FALSE(pressed());
  Move({50, 20});
  EXPECT_TRUE(pressed());
  Release({50, 20});
  EXPECT_EQ(Heard(), "click");
  EXPECT_FALSE(pressed());
  Press({});
  Move({0, 200});
  Release({0, 200});
  EXPECT_EQ(Heard(), "");
  EXPECT_FALSE(pressed());
  // Something that comes over it under a resting finger takes the look away too.
  Press({});
  const Ref<Node> cover = Show("{size: [400, 400], Image: {}}");
  EXPECT_FALSE(pressed());
  DestroyNow(cover);
  Step();
  EXPECT_TRUE(pressed());
  Release({});
  EXPECT_EQ(Heard(), "click");

  // In a list, a drag lets go of the button for good, even back on it. (Pressed at once, it would be the
  // second tap of a double tap.)
  Step(static_cast<int>(kSettleSeconds * kStepsPerSecond));
  const Ref<Node> list = Show(R"(
size: [400, 400]
Image: {}
ScrollView: {content: Content}
/Content: {anchor: top, size: [400, 1200], /Item: {anchor: top, at: [0, -50], size: [200, 100], Image: {}, Button: {}}})");
  const Ref<Button> item = list->Find<Button>("Content/Item");
  item->on_click.Add(Note("item"));
  Press({0, 150});
  EXPECT_LT(item->FeedbackScale(), 1);
  Move({0, 90});
  EXPECT_EQ(item->FeedbackScale(), 1);
  Move({0, 150});
  EXPECT_EQ(item->FeedbackScale(), 1);
  Release({0, 150});
  EXPECT_EQ(Heard(), "");
  Step(60);
  Tap(ScreenRectOf(item->node()).centre() - ScreenSize() / 2);
  EXPECT_EQ(Heard(), "item");
}

// Two fingers on one button: it looks pressed while either is on it, whichever slides off or lets go first.
TEST_F(ControlsTest, ButtonHeldByTwoFingersLooksPressedWhileEitherIsOnIt) {
  const Ref<Button> button = Show("{size: [200, 100], Image: {}, Button: {}}")->Get<Button>();
  button->on_click.Add(Note("click"));
  const auto pressed = [&] { return button->FeedbackScale() < 1; };
  Press({-50, 0}, 0);
  Press({50, 0}, 1);
  Move({-300, 0}, 0);
  EXPECT_TRUE(pressed());
  Move({-50, 0}, 0);
  Release({50, 0}, 1);
  EXPECT_EQ(Heard(), "click");
  EXPECT_TRUE(pressed());
  Move({-300, 0}, 0);
  EXPECT_FALSE(pressed());
  Release({-300, 0}, 0);
  EXPECT_EQ(Heard(), "");
  EXPECT_FALSE(pressed());
}

TEST_F(ControlsTest, ASliderClampsAndTellsOnlyOfChanges) {
  const Ref<Node> track = Show(R"(
size: [400, 100]
Image: {}
Slider: {max: 10, whole_numbers: true, fill: Fill}
/Fill: {fill: true})");
  const Ref<Slider> slider = track->Get<Slider>();
  slider->on_change.Add(Note("change"));
  Press({-85, 0});
  EXPECT_EQ(slider->value(), 3);
  EXPECT_THAT(track->Find("Fill")->size(), IsNear(120, 100));
  Release({500, 0});
  slider->SetValue(99);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(Heard(), "change change");
}

TEST_F(ControlsTest, TextInputCountsCharactersAndKeepsCompositionApart) {
  const Ref<Node> field = Show(R"(
size: [600, 100]
Image: {}
TextInput: {label: Label, placeholder: Empty, max_length: 3}
/Label: {Text: {}}
/Empty: {})");
  const Ref<TextInput> input = field->Get<TextInput>();
  input->on_end_edit.Add(Note("done"));
  input->on_submit.Add(Note("submit"));
  input->validate = [](const std::string&, char32_t& character) {
    character = character == '!' ? 0 : character;
  };
  FeedText("早");
  Tap();
  // What the font cannot draw, and what takes no room, is left out.
  FeedText("🦄\u200b你\u202e\U0001F600");
  FeedComposition("hao");
  FeedKey("backspace", true);
  Step();
  EXPECT_EQ(input->text(), "你");
  EXPECT_EQ(input->label->text(), "你hao");
  EXPECT_FALSE(field->Find("Empty")->active());
  FeedText("好!世界");
  Step();
  EXPECT_EQ(input->label->text(), "你好世");
  FeedKey("backspace", true);
  Tap({0, 500});
  EXPECT_EQ(input->text(), "你好");
  EXPECT_EQ(Heard(), "done");
  Tap();
  FeedKey("return", true);
  Step();
  EXPECT_FALSE(TextInput::Focused());
  EXPECT_EQ(Heard(), "submit done");

  input->Focus();
  field->SetActive(false);
  EXPECT_FALSE(TextInput::Focused());
}

// A page that answers keys, as a chat sends on Return or a story turns on a letter, hears none typed into a
// field.
TEST_F(ControlsTest, KeysTypedIntoAFieldAreNotThePages) {
  const Ref<Node> field = Show("{size: [600, 100], Image: {}, TextInput: {}}");
  Tap();
  for (const char* key : {"w", "space", "right", "backspace", "return"}) {
    FeedKey(key, true);
    Step();
    EXPECT_FALSE(KeyWentDown(key) || KeyHeld(key)) << key;
    FeedKey(key, false);
  }
  // Return ended the edit: the next is the page's again.
  EXPECT_FALSE(TextInput::Focused());
  FeedKey("return", true);
  Step();
  EXPECT_TRUE(KeyWentDown("return"));
}

TEST_F(ControlsTest, TheKitsPopupOpensAndClosesByItsTweens) {
  Show("{Image: {}, Button: {}}")->Get<Button>()->on_click.Add(Note("behind"));
  const Ref<Node> card = Show("{use: kit/Popup}")->Find("bg");
  Tweener::WithId(card, "1")->on_complete.Add(Note("open"));
  Tweener::WithId(card, "3")->on_complete.Add(Note("closed"));
  Tap({600, 1300});
  Step(30);
  EXPECT_EQ(Heard(), "open");
  Tweener::WithId(card, "3")->Play();
  Step();
  EXPECT_NEAR(card->scale().x, 1, 0.1);
  Step(30);
  EXPECT_EQ(Heard(), "closed");
  EXPECT_THAT(card->scale(), IsNear(0, 0));
}

}  // namespace
}  // namespace sixkeys
