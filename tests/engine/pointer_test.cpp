#include "engine/device/window_input.h"
#include "engine/render/renderer.h"
#include "engine/screen_test.h"
#include "engine/ui/scroll_view.h"

namespace sixkeys {
namespace {

class PointerTest : public ScreenTest {
 protected:
  void NoteAll(const Ref<Node>& node) {
    const Ref<PointerTrigger> trigger = node->Add<PointerTrigger>();
    trigger->on_enter.Add(Note("enter"));
    trigger->on_down.Add(Note("down"));
    trigger->on_begin_drag.Add(Note("begin"));
    trigger->on_drag.Add(Note("drag"));
    trigger->on_up.Add(Note("up"));
    trigger->on_click.Add(Note("click"));
    trigger->on_end_drag.Add(Note("end"));
    trigger->on_exit.Add(Note("exit"));
  }
};

TEST_F(PointerTest, HitsTheTopmostGraphicThatTakesHits) {
  const struct {
    const char* front;
    bool is_hit;
  } kCases[] = {
      {"{Image: {color: '#fff0'}}", true},
      {"{Image: {takes_hits: false}}", false},
      {"{Image: {enabled: false}}", false},
      {"{Image: {}, active: false}", false},
      {"{Image: {}, scale: [-1, 1]}", true},
      {"{Image: {}, scale: [0, 1]}", false},
      {"{Image: {}, rotation: [0, 180, 0]}", true},
      {"{Image: {}, at: [0, 100], size: [300, 20], rotation: 90}", true},
      {"{Image: {}, at: [60, 60], size: [400, 20], rotation: -45}", false},
      {"{AlphaGroup: {alpha: 0}, /A: {Image: {}}}", true},
      {"{AlphaGroup: {takes_hits: false}, /A/B: {Image: {}}}", false},
      {"{RectMask: {}, size: [50, 50], /A: {size: [900, 900], Image: {}}}", true},
      {"{RectMask: {}, at: [200, 0], size: [50, 50], /A: {size: [900, 900], Image: {}}}", false},
      {"{RectMask: {}, size: [-50, 50], /A: {size: [900, 900], Image: {}}}", false},
      {"{PictureMask: {}, Image: {}, at: [200, 0], size: [50, 50], /A: {size: [900, 900], Image: {}}}",
       false},
  };
  const Ref<Node> behind = Show("{Image: {}}");
  for (const auto& [yaml, is_hit] : kCases) {
    const Ref<Node> front = Show(yaml);
    const Ref<Node> hit = HitTest(Point({}));
    ASSERT_TRUE(hit) << yaml;
    EXPECT_EQ(hit != behind, is_hit) << yaml;
    DestroyNow(front);
  }
}

TEST_F(PointerTest, BubblesPastDisabledButtonsButNeverToThePageBehind) {
  Show("{Image: {}, Button: {}}")->Get<Button>()->on_click.Add(Note("behind"));
  const Ref<Node> page = Show("{Button: {}, AlphaGroup: {}, /Inner: {Button: {}, /Face: {Image: {}}}}");
  const Ref<Button> inner = page->Find<Button>("Inner");
  page->Get<Button>()->on_click.Add(Note("page"));
  inner->on_click.Add(Note("inner"));
  Tap();
  EXPECT_EQ(Heard(), "inner");
  inner->interactable = false;
  Tap();
  EXPECT_EQ(Heard(), "");
  inner->SetEnabled(false);
  // Not at once, or it would be the second tap of a double tap, on what the first left there.
  Step(static_cast<int>(kSettleSeconds * kStepsPerSecond));
  Tap();
  EXPECT_EQ(Heard(), "page");
  page->Get<AlphaGroup>()->interactable = false;
  Tap();
  page->Get<Button>()->SetEnabled(false);
  Tap();
  EXPECT_EQ(Heard(), "");
}

TEST_F(PointerTest, TheSecondTapOfADoubleTapWorksNothingThatTheFirstBroughtUp) {
  constexpr int kSettleFrames = kSettleSeconds * kStepsPerSecond;
  const struct {
    const char* what;
    bool comes_up;     // The first tap's button gives way to another in its place.
    float width;       // Of the first button, in front of the other.
    Vec2 second;       // Where the second tap lands.
    int frames_apart;  // From the first release to the second press.
    int frames_held;   // From the second press to its release.
    const char* heard;
    bool opens = false;            // The first tap opens something, and the button stays.
    bool opens_meanwhile = false;  // Something opens between the taps, of itself, not by a tap.
  } kCases[] = {
      {"the same button, twice", false, 600, {}, 6, 1, "first first"},
      {"the same button, which opened something", false, 600, {10, -10}, 6, 1, "first", true},
      {"the same button, which opened something, let go late",
       false,
       600,
       {},
       12,
       kSettleFrames,
       "first",
       true},
      {"the same button, once what it opened has settled",
       false,
       600,
       {},
       kSettleFrames,
       1,
       "first first",
       true},
      {"the same button, while something opened of itself", false, 600, {}, 6, 1, "first first", false, true},
      {"what came up, quickly", true, 600, {10, -10}, 6, 1, "first"},
      {"what came up, let go late", true, 600, {}, 12, kSettleFrames, "first"},
      {"what came up, once the moment has passed", true, 600, {}, kSettleFrames, 1, "first next"},
      {"what came up, well away from the first", true, 600, {200, 0}, 6, 1, "first next"},
      {"a neighbour that was there all along", false, 100, {70, 0}, 6, 1, "first next"},
      {"a neighbour, a tremble of the finger away", false, 30, {18, 0}, 6, 1, "first"},
  };
  for (const auto& [what, comes_up, width, second, frames_apart, frames_held, heard, opens, opens_meanwhile] :
       kCases) {
    const Ref<Node> next = Show("{size: [600, 300], Image: {}, Button: {}}");
    const Ref<Node> first = Show(fmt::format("{{size: [{}, 300], Image: {{}}, Button: {{}}}}", width));
    next->Get<Button>()->on_click.Add(Note("next"));
    first->Get<Button>()->on_click.Add(Note("first"));
    if (comes_up) first->Get<Button>()->on_click.Add(Unowned([first] { first->SetActive(false); }));
    if (opens) first->Get<Button>()->on_click.Add(Unowned([] { TapOpened(); }));
    Tap();
    if (opens_meanwhile) TapOpened();
    Step(frames_apart);
    Press(second);
    Step(frames_held - 1);
    Release(second);
    EXPECT_EQ(Heard(), heard) << what;
    DestroyNow(first);
    DestroyNow(next);
    Step(kSettleFrames);
  }
}

TEST_F(PointerTest, SendsEventsInOrderToThePressedNode) {
  const Ref<Node> target = Show("{at: [400, 0], size: [100, 100], Image: {}}");
  const Ref<Node> card = Show("{size: [200, 200], Image: {}}");
  NoteAll(card);
  Press({});
  Move({kDragThreshold - 1, 0});
  EXPECT_EQ(Heard(), "enter down");
  Release({50, 0});
  EXPECT_EQ(Heard(), "begin drag up click end exit");

  PointerEvent last;
  card->Get<PointerTrigger>()->on_end_drag.Add(Unowned([&](const PointerEvent& event) { last = event; }));
  Press({});
  Release({400, 0});
  EXPECT_EQ(Heard(), "enter down exit begin drag up end");
  EXPECT_EQ(last.pressed, card);
  EXPECT_EQ(last.hovered, (List<Ref<Node>>{target, canvas_}));
}

TEST_F(PointerTest, TapsQueuedBeforeOneFrameAreAllSeen) {
  Show("{Image: {}, Button: {}}")->Get<Button>()->on_click.Add(Note("click"));
  for (int tap = 0; tap < 2; ++tap) {
    FeedPress(0, {5, 6});
    FeedRelease(0, {5, 6});
  }
  for (int tap = 0; tap < 2; ++tap) {
    Step();
    EXPECT_EQ(Heard(), "click");
    EXPECT_TRUE(Pointer().went_down && Pointer().went_up && !Pointer().held);
  }
  Step();
  EXPECT_FALSE(Pointer().went_down || Pointer().went_up);
  EXPECT_THAT(Pointer().position, IsNear(5, 6));
}

// A slow frame takes a whole swipe at once: where it began is still known.
TEST_F(PointerTest, ASwipeWithinOneFrameKeepsWhereItBegan) {
  Show("{Image: {}}");
  FeedPress(0, {100, 6});
  FeedMove(0, {300, 6});
  FeedRelease(0, {400, 6});
  Step();
  EXPECT_TRUE(Pointer().went_down && Pointer().went_up);
  EXPECT_THAT(Pointer().press_position, IsNear(100, 6));
  EXPECT_THAT(Pointer().position, IsNear(400, 6));
  Step();
  EXPECT_THAT(Pointer().press_position, IsNear(100, 6));
}

TEST_F(PointerTest, TwoFingersKeepTheirOwnNodes) {
  Show("{at: [-200, 0], size: [100, 100], Image: {}, Button: {}}")->Get<Button>()->on_click.Add(Note("left"));
  Show("{at: [200, 0], size: [100, 100], Image: {}, Button: {}}")->Get<Button>()->on_click.Add(Note("right"));
  Press({-200, 0}, 0);
  Press({200, 0}, 1);
  EXPECT_EQ(FingersDown(), 2);
  Release({200, 0}, 1);
  Release({-200, 0}, 0);
  EXPECT_EQ(Heard(), "right left");
}

// A thing carried by one finger is neither carried nor tapped by a second; another thing is.
TEST_F(PointerTest, ASecondFingerDragsNothingThatTheFirstIsDragging) {
  const Ref<Node> card = Show("{at: [-200, 0], size: [300, 300], Image: {}}");
  const Ref<Node> other = Show("{at: [300, 0], size: [100, 100], Image: {}}");
  NoteAll(card);
  other->Add<PointerTrigger>()->on_drag.Add(Note("other"));
  Press({-200, 0}, 0);
  Move({-150, 0}, 0);
  EXPECT_EQ(Heard(), "enter down begin drag");
  Press({-250, 0}, 1);
  Move({-250, 100}, 1);
  Move({-140, 0}, 0);
  Release({-250, 110}, 1);
  EXPECT_EQ(Heard(), "enter down up drag exit");
  Press({300, 0}, 1);
  Move({300, 50}, 1);
  Release({-100, 0}, 0);
  Release({300, 60}, 1);
  EXPECT_EQ(Heard(), "other drag up click end exit other");
  // Let go, the thing is free for either finger.
  Press({-100, 0}, 1);
  Move({-100, 50}, 1);
  Release({-100, 50}, 1);
  EXPECT_EQ(Heard(), "enter down begin drag up click end exit");
}

TEST_F(PointerTest, ANodeMayGoWhileItIsPressed) {
  const Ref<Node> card = Show("{Image: {}}");
  NoteAll(card);
  card->Get<PointerTrigger>()->on_begin_drag.Add(Unowned([card] { DestroyNow(card); }));
  Press({});
  Move({100, 0});
  Release({200, 0});
  EXPECT_EQ(Heard(), "enter down begin");
}

TEST_F(PointerTest, KeysGoDownOnceHoweverTheyRepeat) {
  FeedKey("space", true);
  Step();
  EXPECT_TRUE(KeyWentDown("space"));
  FeedKey("space", true);
  Step();
  EXPECT_TRUE(KeyHeld("space") && !KeyWentDown("space"));
  FeedKey("space", false);
  Step();
  EXPECT_TRUE(KeyWentUp("space") && !KeyHeld("space"));
}

// A window of SDL's driver without a display, 1000 pixels square, with the picture 462 pixels wide in its
// middle. It takes the mouse for a touch screen as well when asked.
class DummyWindow {
 public:
  explicit DummyWindow(bool mouse_touches = false) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_MOUSE_TOUCH_EVENTS, mouse_touches ? "1" : "0", SDL_HINT_OVERRIDE);
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("", 0, 0, 1000, 1000, SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(window_) << SDL_GetError();
  }
  DummyWindow(const DummyWindow&) = delete;
  ~DummyWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHints();
  }
  SDL_Window* get() const { return window_; }

 private:
  SDL_Window* window_;
};

SDL_Event MouseMotion(int x, int y) {
  SDL_Event event{};
  event.motion = {.type = SDL_MOUSEMOTION, .state = SDL_BUTTON_LMASK, .x = x, .y = y};
  return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id, int x = 0, int y = 0) {
  SDL_Event event{};
  event.window = {.type = SDL_WINDOWEVENT, .event = Uint8(id), .data1 = x, .data2 = y};
  return event;
}

SDL_Event MouseButton(bool down, int x, int y) {
  SDL_Event event{};
  event.button = {.type = Uint32(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP),
                  .button = SDL_BUTTON_LEFT,
                  .state = Uint8(down ? SDL_PRESSED : SDL_RELEASED),
                  .x = x,
                  .y = y};
  return event;
}

TEST_F(PointerTest, APressInTheBarsBesideThePictureIsNone) {
  const DummyWindow window(true);
  ASSERT_EQ(SDL_GetTouchDeviceType(SDL_MOUSE_TOUCHID), SDL_TOUCH_DEVICE_DIRECT);
  WindowInput input(window.get(), false);
  for (const bool touch : {false, true}) {
    for (const auto& [x, presses] : {std::pair(100, false), std::pair(900, false), std::pair(500, true)}) {
      SDL_Event down = MouseButton(true, x, 500), up = MouseButton(false, x, 500);
      if (touch) {
        down.tfinger = {.type = SDL_FINGERDOWN, .touchId = SDL_MOUSE_TOUCHID, .x = x / 1000.f, .y = 0.5f};
        up.tfinger = down.tfinger;
        up.type = SDL_FINGERUP;
      }
      input.Handle(down);
      Step();
      EXPECT_EQ(Pointer().held, presses) << (touch ? "touch at " : "mouse at ") << x;
      input.Handle(up);
      Step();
      EXPECT_FALSE(Pointer().held);
    }
  }
}

// A window that has lost the keyboard no longer holds the mouse, and a button let go outside it is told to
// another window. Here SDL never holds the mouse, and the button is up unless an event says otherwise.
TEST_F(PointerTest, AButtonLetGoWhereTheWindowCannotHearItLiftsTheFinger) {
  Show("{size: [200, 200], Image: {}, Button: {}}")->Get<Button>()->on_click.Add(Note("click"));
  const DummyWindow window;
  WindowInput input(window.get(), false);
  const auto handle_events = [&] {
    for (SDL_Event event; SDL_PollEvent(&event);) input.Handle(event);
  };

  // A release on its way is heard where it comes, not taken for one that was lost.
  input.Handle(MouseButton(true, 500, 500));
  Step();
  SDL_Event up = MouseButton(false, 500, 500);
  SDL_PushEvent(&up);
  input.FindLostRelease();
  Step();
  EXPECT_TRUE(Pointer().held);
  handle_events();
  Step();
  EXPECT_EQ(Heard(), "click");

  // Pressed on the button and taken away: the finger lifts where it was last seen, and clicks nothing.
  input.Handle(MouseButton(true, 500, 500));
  SDL_Event away{};
  away.motion = {.type = SDL_MOUSEMOTION, .state = SDL_BUTTON_LMASK, .x = 500, .y = 990};
  input.Handle(away);
  Step();
  input.FindLostRelease();
  Step();
  EXPECT_FALSE(Pointer().held);
  EXPECT_THAT(Pointer().position, IsNear(ScreenSize().x / 2, 26.9f));
  EXPECT_EQ(Heard(), "");
  // SDL, which holds the button down still, tells of the next tap by its release alone: it counts.
  input.Handle(MouseButton(false, 500, 500));
  Step();
  EXPECT_EQ(Heard(), "click");
}

// A window sent away takes away the finger that holds a button there, as a phone cancels a touch: that is
// no tap, whether the button is let go while the window is away, or held until it is back and let go there.
TEST_F(PointerTest, AButtonHeldAsTheWindowGoesIsNotTapped) {
  Show("{size: [200, 200], Image: {}, Button: {}}")->Get<Button>()->on_click.Add(Note("click"));
  const DummyWindow window;
  WindowInput input(window.get(), false);
  static bool held;
  input.ReadButtonFrom([] { return held; });
  for (const bool held_until_back : {false, true}) {
    SCOPED_TRACE(held_until_back ? "let go once back" : "let go while away");
    held = true;
    input.Handle(MouseButton(true, 500, 500));
    Step();
    input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    held = held_until_back;
    input.FindLostRelease();
    Step();
    EXPECT_FALSE(Pointer().held);
    input.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    input.FindLostRelease();
    if (held_until_back) {
      input.Handle(MouseMotion(500, 490));
      Step();
      EXPECT_FALSE(Pointer().held);
      held = false;
      input.Handle(MouseButton(false, 500, 490));
    }
    Step();
    EXPECT_EQ(Heard(), "");
    // SDL, which held the button down all along, tells of the next tap by its release alone, or of a
    // tap that comes after that one as usual: each counts, once.
    if (!held_until_back) input.Handle(MouseButton(false, 500, 500));
    Step();
    EXPECT_EQ(Heard(), held_until_back ? "" : "click");
    input.Handle(MouseButton(true, 500, 500));
    input.Handle(MouseButton(false, 500, 500));
    Step();
    EXPECT_EQ(Heard(), "click");
  }
  // Let go just as the window goes, the button's release comes behind the news of it: that is the release of
  // the finger taken away, and no tap.
  held = true;
  input.Handle(MouseButton(true, 500, 500));
  Step();
  held = false;
  SDL_Event up = MouseButton(false, 500, 500);
  SDL_PushEvent(&up);
  input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  for (SDL_Event event; SDL_PollEvent(&event);) input.Handle(event);
  input.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  input.FindLostRelease();
  Step(3);
  EXPECT_FALSE(Pointer().held);
  EXPECT_EQ(Heard(), "");
  input.Handle(MouseButton(true, 500, 500));
  input.Handle(MouseButton(false, 500, 500));
  Step();
  EXPECT_EQ(Heard(), "click");
}

// A touch held as the window goes is taken away in the same way: what it carries is let go where it was, and
// that is no tap, whether the finger lifts while the window is away, unheard or not, or once it is back.
TEST_F(PointerTest, ATouchHeldAsTheWindowGoesIsNotTapped) {
  NoteAll(Show("{size: [200, 200], Image: {}}"));
  const DummyWindow window(true);
  WindowInput input(window.get(), false);
  SDL_FingerID finger = 0;
  const auto touch = [&](SDL_EventType type, float y) {
    SDL_Event event{};
    event.tfinger = {.type = type, .touchId = SDL_MOUSE_TOUCHID, .fingerId = finger, .x = 0.5f, .y = y};
    input.Handle(event);
  };
  for (const std::string lifted : {"while away", "unheard", "once back"}) {
    SCOPED_TRACE("lifted " + lifted);
    ++finger;
    touch(SDL_FINGERDOWN, 0.5f);
    touch(SDL_FINGERMOTION, 0.48f);
    Step();
    EXPECT_EQ(Heard(), "enter down begin drag");
    input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    if (lifted == "while away") touch(SDL_FINGERUP, 0.5f);
    Step();
    EXPECT_FALSE(Pointer().held);
    EXPECT_EQ(Heard(), "up end exit");
    input.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    if (lifted == "once back") {
      touch(SDL_FINGERMOTION, 0.5f);
      touch(SDL_FINGERUP, 0.5f);
    }
    Step();
    EXPECT_EQ(Heard(), "");
    // The next touch is the first finger again, and taps as usual.
    ++finger;
    touch(SDL_FINGERDOWN, 0.5f);
    touch(SDL_FINGERUP, 0.5f);
    Step();
    EXPECT_EQ(Heard(), "enter down up click exit");
    EXPECT_EQ(FingersDown(), 0);
  }
}

// The pointer stays where it is on the desktop while the window changes its size (or fills the screen) or
// moves, and so falls on another point of the game: a strip held under it goes on from where it is.
TEST_F(PointerTest, AHeldDragGoesOnFromWhereItIsWhenTheWindowChanges) {
  const Ref<Node> strip = Show(R"(
size: [1000, 1000]
ScrollView: {content: Content}
/Content: {anchor: top, size: [1000, 12345], Image: {}})");
  const Ref<Node> content = strip->Get<ScrollView>()->content;
  const DummyWindow window;
  WindowInput input(window.get(), false);
  const auto scrolled = [&] { return content->anchored_position().y; };
  const auto dragged = [] { return Pointer().position - Pointer().press_position; };
  input.Handle(MouseButton(true, 500, 500));
  input.Handle(MouseMotion(500, 400));
  Step();
  const float before = scrolled();
  const Vec2 drag = dragged();
  ASSERT_GT(before, 100);

  SDL_SetWindowSize(window.get(), 1000, 600);
  input.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 600));
  Step();
  EXPECT_NEAR(scrolled(), before, 0.01);
  EXPECT_THAT(dragged(), IsNear(drag.x, drag.y));
  // Ten of the window's units up, in the new fit.
  const float ten = 10 * ScreenSize().x / Letterbox({1000, 600}).size().x;
  input.Handle(MouseMotion(500, 390));
  Step();
  EXPECT_NEAR(scrolled(), before + ten, 0.01);

  // The window goes up by 50. Whether the pointer stays on the desktop or goes along, where it is heard next
  // is where it falls, and no move.
  const float moved = scrolled();
  input.Handle(WindowEvent(SDL_WINDOWEVENT_MOVED, 0, -50));
  input.Handle(MouseMotion(500, 440));
  Step();
  EXPECT_NEAR(scrolled(), moved, 0.01);
  input.Handle(MouseMotion(500, 430));
  Step();
  EXPECT_NEAR(scrolled(), moved + ten, 0.01);
  input.Handle(MouseButton(false, 500, 430));
  Step();
  EXPECT_FALSE(Pointer().held);
}

}  // namespace
}  // namespace sixkeys
