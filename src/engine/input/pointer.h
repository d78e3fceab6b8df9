// Fingers and keys. The mouse is a finger: enter comes with the press, exit with the release.
#pragma once

#include "engine/scene/component.h"

namespace sixkeys {

// A finger that moves this many pixels from its press is dragging. The first drag's delta includes them.
inline constexpr float kDragThreshold = 20;

struct PointerEvent {
  int finger = 0;
  Vec2 position, press_position, delta;  // On the logical screen.
  double press_time = 0;                 // In game time.
  // The game time of the frame that the screen showed when the finger went down: what the player saw. It may
  // be older than the press, while the press waited its turn or a new page was still on its way to the
  // screen.
  double seen_time = 0;
  Ref<Node> pressed;        // What was hit by the press.
  Ref<Node> over;           // What is under the finger now...
  List<Ref<Node>> hovered;  // ...with its ancestors.
};

// An event goes to the nearest node, from the one hit upwards, with a live component that handles it.
enum PointerEvents : unsigned {
  kPressEvents = 1,
  kClickEvents = 2,
  kDragEvents = 4,
  kHoverEvents = 8,
  kWheelEvents = 16
};

// A component that wants pointer events also derives from this, and says which.
class PointerHandler {
 public:
  virtual unsigned HandledEvents() const = 0;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // The held finger slid off what it pressed, where a release would tap nothing, and back onto it.
  virtual void OnPressExit(const PointerEvent&) {}
  virtual void OnPressEnter(const PointerEvent&) {}
  virtual void OnClick(const PointerEvent&) {}
  // A finger went down whose drag would come here. True if the press caught this still moving: it stops it,
  // and is then no press or click of anything under it.
  virtual bool OnDragPossible(const PointerEvent&) { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnWheel(Vec2 /*notches*/) {}

 protected:
  ~PointerHandler() = default;
};

// The same events as signals. It handles the kinds that have a binding or a listener.
class PointerTrigger : public Component, public PointerHandler {
 public:
  Signal<const PointerEvent&> on_click, on_down, on_up, on_begin_drag, on_drag, on_end_drag, on_enter,
      on_exit;
  FIELDS(on_click, on_down, on_up, on_begin_drag, on_drag, on_end_drag, on_enter, on_exit);

  unsigned HandledEvents() const override;
  void OnPointerDown(const PointerEvent& event) override { on_down(event); }
  void OnPointerUp(const PointerEvent& event) override { on_up(event); }
  void OnClick(const PointerEvent& event) override { on_click(event); }
  void OnBeginDrag(const PointerEvent& event) override { on_begin_drag(event); }
  void OnDrag(const PointerEvent& event) override { on_drag(event); }
  void OnEndDrag(const PointerEvent& event) override { on_end_drag(event); }
  void OnPointerEnter(const PointerEvent& event) override { on_enter(event); }
  void OnPointerExit(const PointerEvent& event) override { on_exit(event); }
};

// The state of a finger in this frame, whatever it hit. Its positions stay after the release. A slow frame
// can take a whole swipe at once, its press and release together: where it began is then `press_position`.
struct Finger {
  Vec2 position, press_position, delta;
  bool held = false, went_down = false, went_up = false;
};
const Finger& Pointer(int finger = 0);
int FingersDown();

// Keys are named in lower case: "space", "right", "backspace", "return", "w".
bool KeyHeld(std::string_view key);
bool KeyWentDown(std::string_view key);
bool KeyWentUp(std::string_view key);

// The topmost node that takes a hit at the point, if any.
Ref<Node> HitTest(Vec2 screen);
// The node that would get these events from a press on `hit`.
Ref<Node> HandlerNodeFor(const Ref<Node>& hit, unsigned events);
// Whether a press at the point now would be the second tap of a quick double tap, landing on something that
// the first tap brought up there, or on the control whose tap opened something: it works nothing.
bool IsSecondTapAt(Vec2 screen);
// Said by what opens a page, a pop-up or a web page: if a tap is being handled, it opened something, and the
// second tap of a quick double tap on the same control, which would open it again, works nothing. Taps that
// open nothing, as a counter's or a send button's, go on working each time.
void TapOpened();

// Said by the window whenever it knows the frame on the screen: the game time at which that frame was built.
// A press is taken to have been made over it. Where nobody says, the screen shows each frame as it is run.
void ScreenShows(double game_time);
// Whether what the game held by that game time has been on the screen.
bool ScreenHasShown(double game_time);

// What the window and playtest feed in. It is queued, and handled at the start of the next frame.
void FeedPress(int finger, Vec2 screen);
void FeedMove(int finger, Vec2 screen);
void FeedRelease(int finger, Vec2 screen);
// The finger was taken away, as a phone cancels a touch when the app goes: it lifts there and taps nothing,
// though what it was dragging is let go there as usual.
void FeedCancel(int finger, Vec2 screen);
// The window's size or the screen's turn changed under a held finger: it now falls at `screen`, though it
// did not move. A drag goes on from there, as if it had begun where the press now falls.
void FeedRefit(int finger, Vec2 screen);
void FeedWheel(Vec2 screen, Vec2 notches);
void FeedKey(std::string key, bool down);
void FeedText(std::string text);
// What the input method is still composing.
void FeedComposition(std::string text);

}  // namespace sixkeys
