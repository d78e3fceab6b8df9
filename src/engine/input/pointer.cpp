#include "engine/input/pointer.h"

#include <array>
#include <deque>
#include <optional>
#include <set>

#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

namespace sixkeys {

COMPONENT(PointerTrigger, Component);

namespace {

constexpr int kFingers = 2;

// True if a handler answered true.
template <class Result, class Argument>
bool Send(const Ref<Node> node, PointerEvents kind, Result (PointerHandler::*method)(Argument),
          const std::remove_cvref_t<Argument>& argument) {
  bool any = false;
  if (!node) return any;
  for (const Ref<PointerHandler>& handler : node->GetAll<PointerHandler>()) {
    const Ref<Component> component = handler.As<Component>();
    if (component && component->live() && (handler->HandledEvents() & kind))
      Guarded(component.get(), [&] {
        if constexpr (std::is_same_v<Result, bool>)
          any = (handler.get()->*method)(argument) || any;
        else
          (handler.get()->*method)(argument);
      });
  }
  return any;
}

// Whether the node lies in a page that went home, which holds it until it is shown again.
bool InParked(const Ref<Node>& node) {
  for (Node* at = node.get(); at; at = at->raw_parent())
    if (at->parked()) return true;
  return false;
}

// A release that a parked page missed: once shown again, it is told of it where it last saw the finger.
struct OwedRelease {
  Ref<Node> press_node, drag_node;
  PointerEvent seen;
};
std::deque<OwedRelease>& OwedReleases();

class Touch;
bool DraggedByAnother(const Touch& touch, const Ref<Node>& node);
void NoteTap(const Ref<Node>& clicked, Vec2 screen);
void SendTap(const Ref<Node>& clicked, const PointerEvent& event);
bool CameUpUnderLastTap(const Ref<Node>& click_node, Vec2 screen);

// One finger, from its press to its release.
class Touch {
 public:
  const Finger& finger() const { return finger_; }
  bool Drags(const Ref<Node>& node) const { return finger_.held && dragging_ && node && drag_node_ == node; }

  void BeginFrame() {
    finger_ = {.position = finger_.position, .press_position = finger_.press_position, .held = finger_.held};
  }

  void Press(int index, Vec2 screen, double seen) {
    finger_.position = finger_.press_position = screen;
    finger_.held = finger_.went_down = true;
    event_ = {.finger = index,
              .position = screen,
              .press_position = screen,
              .press_time = Time().game_time,
              .seen_time = seen};
    Look();
    event_.pressed = event_.over;
    seen_ = event_;
    press_node_ = HandlerNodeFor(event_.pressed, kPressEvents);
    click_node_ = HandlerNodeFor(event_.pressed, kClickEvents);
    drag_node_ = HandlerNodeFor(event_.pressed, kDragEvents);
    dragging_ = false;
    // A press that stops a list still coasting opens nothing on it.
    if (Send(drag_node_, kDragEvents, &PointerHandler::OnDragPossible, event_))
      press_node_ = click_node_ = {};
    if (CameUpUnderLastTap(click_node_, screen)) click_node_ = {};
    if (const Ref<TextInput> input = TextInput::Focused(); input && input->node() != click_node_)
      input->EndEdit();
    Hover(event_.over);
    press_over_ = true;
    Send(press_node_, kPressEvents, &PointerHandler::OnPointerDown, event_);
  }

  void Move(Vec2 screen) {
    if (!finger_.held || screen == finger_.position) return;
    event_.delta = screen - finger_.position;
    finger_.delta += event_.delta;
    event_.position = finger_.position = screen;
    FollowWhatIsUnder();
    if (!InParked(press_node_) && !InParked(drag_node_)) seen_ = event_;
    if (!dragging_ && drag_node_ && Distance(screen, event_.press_position) >= kDragThreshold) BeginDrag();
    if (dragging_) Send(drag_node_, kDragEvents, &PointerHandler::OnDrag, event_);
  }

  void Refit(Vec2 screen) {
    if (!finger_.held) return;
    const Vec2 shift = screen - finger_.position;
    finger_.press_position += shift;
    event_.press_position += shift;
    event_.position = finger_.position = screen;
    FollowWhatIsUnder();
  }

  // Without `taps` the finger was taken away rather than lifted: it clicks nothing, though a drag ends.
  void Release(Vec2 screen, bool taps = true) {
    if (!finger_.held) return;
    Move(screen);
    Look();
    finger_.held = false;
    finger_.went_up = true;
    if (InParked(press_node_) || (dragging_ && InParked(drag_node_))) return Owe();
    const bool clicks = taps && HandlerNodeFor(event_.over, kClickEvents) == click_node_;
    Lift();
    if (clicks && click_node_) NoteTap(click_node_, screen);
    if (clicks) SendTap(click_node_, event_);
    if (dragging_) Send(drag_node_, kDragEvents, &PointerHandler::OnEndDrag, event_);
    Hover({});
  }

  void FollowWhatIsUnder() {
    Look();
    Hover(event_.over);
    FollowPress();
  }

 private:
  void Look() {
    event_.over = HitTest(event_.position);
    event_.hovered.clear();
    for (Node* node = event_.over.get(); node; node = node->raw_parent()) event_.hovered.push_back(node);
  }

  void Hover(const Ref<Node>& over) {
    const Ref<Node> node = HandlerNodeFor(over, kHoverEvents);
    if (node == hover_node_) return;
    Send(std::exchange(hover_node_, node), kHoverEvents, &PointerHandler::OnPointerExit, event_);
    Send(node, kHoverEvents, &PointerHandler::OnPointerEnter, event_);
  }

  // Tells what was pressed when the finger leaves it, or comes back while still held: let go off it, it
  // would tap nothing.
  void FollowPress() {
    const bool over = press_node_ && HandlerNodeFor(event_.over, kPressEvents) == press_node_;
    if (!press_node_ || over == press_over_) return;
    press_over_ = over;
    Send(press_node_, kPressEvents, over ? &PointerHandler::OnPressEnter : &PointerHandler::OnPressExit,
         event_);
  }

  // A thing follows one finger at a time: a second finger that drags what the first is carrying drags
  // nothing, and taps nothing either, or the thing would be dropped twice and jump between them.
  void BeginDrag() {
    if (DraggedByAnother(*this, drag_node_)) {
      Lift();
      click_node_ = drag_node_ = {};
      return;
    }
    dragging_ = true;
    event_.delta = event_.position - event_.press_position;
    if (click_node_ && click_node_ != drag_node_) {
      if (press_node_ == click_node_) Lift();
      click_node_ = {};
    }
    Send(drag_node_, kDragEvents, &PointerHandler::OnBeginDrag, event_);
  }

  void Lift() { Send(std::exchange(press_node_, {}), kPressEvents, &PointerHandler::OnPointerUp, event_); }

  // No click: what was under the finger has gone home meanwhile.
  void Owe() {
    OwedReleases().push_back({std::exchange(press_node_, {}), dragging_ ? drag_node_ : Ref<Node>(), seen_});
    click_node_ = {};
    dragging_ = false;
    Hover({});
  }

  Finger finger_;
  PointerEvent event_, seen_;
  Ref<Node> press_node_, click_node_, drag_node_, hover_node_;
  bool dragging_ = false, press_over_ = false;
};

struct Fed {
  enum class Kind { kPress, kMove, kRefit, kRelease, kCancel, kWheel, kKeyDown, kKeyUp, kText, kComposition };
  Kind kind;
  int finger = 0;
  Vec2 screen, notches;
  std::string text;
  double seen = 0;  // For a press, the game time of what was on the screen when it was made.
};

struct Input {
  void Step() {
    for (Touch& touch : touches) touch.BeginFrame();
    keys_down.clear();
    keys_up.clear();
    PayOwedReleases();
    while (!queue.empty() && !MustWait(queue.front())) {
      const Fed next = std::move(queue.front());
      queue.pop_front();
      Guarded(nullptr, [&] { Handle(next); });
    }
    // Things also move under a finger that rests.
    for (Touch& touch : touches)
      if (touch.finger().held && touch.finger().delta == Vec2()) touch.FollowWhatIsUnder();
  }

  void PayOwedReleases() {
    std::erase_if(owed, [](const OwedRelease& release) {
      if (InParked(release.press_node) || InParked(release.drag_node)) return false;
      Guarded(nullptr, [&] {
        Send(release.press_node, kPressEvents, &PointerHandler::OnPointerUp, release.seen);
        Send(release.drag_node, kDragEvents, &PointerHandler::OnEndDrag, release.seen);
      });
      return true;
    });
  }

  // A finger presses once a frame, so that polling misses no tap and a page can react between two.
  bool MustWait(const Fed& fed) const {
    const Finger& finger = touches[fed.finger].finger();
    return fed.kind == Fed::Kind::kPress && (finger.went_down || finger.went_up);
  }

  void Handle(const Fed& fed) {
    using enum Fed::Kind;
    Touch& touch = touches[fed.finger];
    const Ref<TextInput> focused = TextInput::Focused();
    switch (fed.kind) {
      case kPress:
        touch.Release(touch.finger().position);
        return touch.Press(fed.finger, fed.screen, fed.seen);
      case kMove:
        return touch.Move(fed.screen);
      case kRefit:
        return touch.Refit(fed.screen);
      case kRelease:
        return touch.Release(fed.screen);
      case kCancel:
        return touch.Release(fed.screen, false);
      case kWheel:
        Send(HandlerNodeFor(HitTest(fed.screen), kWheelEvents), kWheelEvents, &PointerHandler::OnWheel,
             fed.notches);
        return;
      case kKeyDown:
        // A key typed into a field is the field's: the page under it sees nothing of it.
        if (focused) return focused->PressKey(fed.text);
        if (keys_held.insert(fed.text).second) keys_down.insert(fed.text);
        return;
      case kKeyUp:
        if (keys_held.erase(fed.text)) keys_up.insert(fed.text);
        return;
      case kText:
        if (focused) focused->Type(fed.text);
        return;
      case kComposition:
        if (focused) focused->Compose(fed.text);
        return;
    }
  }

  // The last tap that worked something, for the second tap of a double tap, and whether what it worked
  // opened something meanwhile.
  struct {
    Ref<Node> clicked;
    Vec2 where;
    double when = -1e9;
    bool opened = false;
  } last_tap;
  bool tapping = false;                // While a tap is being handled.
  std::optional<double> screen_shows;  // As the window last told.
  std::deque<Fed> queue;
  std::deque<OwedRelease> owed;
  std::array<Touch, kFingers> touches;
  std::set<std::string, std::less<>> keys_held, keys_down, keys_up;
};

Input& TheInput() { return World::Service<Input>(); }

std::deque<OwedRelease>& OwedReleases() { return TheInput().owed; }

bool DraggedByAnother(const Touch& touch, const Ref<Node>& node) {
  return std::ranges::any_of(TheInput().touches,
                             [&](const Touch& other) { return &other != &touch && other.Drags(node); });
}

void NoteTap(const Ref<Node>& clicked, Vec2 screen) {
  TheInput().last_tap = {clicked, screen, Time().game_time};
}

void SendTap(const Ref<Node>& clicked, const PointerEvent& event) {
  bool& tapping = TheInput().tapping;
  const bool was = std::exchange(tapping, true);
  Send(clicked, kClickEvents, &PointerHandler::OnClick, event);
  tapping = was;
}

// A finger that lands again where it has just worked one thing, and finds another there, finds what that tap
// brought up: the second tap of a quick double tap, which is no tap on it however late it is let go. Where
// the first control still answers at its spot, nothing came up over it, and a finger a little way off has
// chosen its neighbour, as the next of two small buttons side by side. The same control again is a second
// tap only where its first tap opened something, which the second would open once more.
bool CameUpUnderLastTap(const Ref<Node>& click_node, Vec2 screen) {
  constexpr float kSecondTapReach = 4 * kDragThreshold;
  const auto& last = TheInput().last_tap;
  if (!click_node || Time().game_time - last.when >= kSettleSeconds) return false;
  const float apart = Distance(screen, last.where);
  if (click_node == last.clicked) return last.opened && apart < kSecondTapReach;
  return apart < kDragThreshold ||
         (apart < kSecondTapReach && HandlerNodeFor(HitTest(last.where), kClickEvents) != last.clicked);
}

bool IsFinger(int finger) { return finger >= 0 && finger < kFingers; }

// A press waits its turn in the queue, and what comes up meanwhile, as the page that the tap before it
// opened, was not there to be seen when it was made.
void Feed(Fed fed) {
  if (!IsFinger(fed.finger)) return;
  Input& input = TheInput();
  fed.seen = std::min(input.screen_shows.value_or(Time().game_time), Time().game_time);
  input.queue.push_back(std::move(fed));
}

void StepInput() {
  ApplyOrientation();
  TheInput().Step();
}
FRAME_STEP(Phase::kInput, StepInput);

}  // namespace

unsigned PointerTrigger::HandledEvents() const {
  unsigned events = 0;
  if (!on_down.empty() || !on_up.empty()) events |= kPressEvents;
  if (!on_click.empty()) events |= kClickEvents;
  if (!on_begin_drag.empty() || !on_drag.empty() || !on_end_drag.empty()) events |= kDragEvents;
  if (!on_enter.empty() || !on_exit.empty()) events |= kHoverEvents;
  return events;
}

const Finger& Pointer(int finger) {
  static const Finger kAbsent;
  return IsFinger(finger) ? TheInput().touches[finger].finger() : kAbsent;
}

int FingersDown() {
  return std::ranges::count_if(TheInput().touches, [](const Touch& touch) { return touch.finger().held; });
}

bool KeyHeld(std::string_view key) { return TheInput().keys_held.contains(key); }
bool KeyWentDown(std::string_view key) { return TheInput().keys_down.contains(key); }
bool KeyWentUp(std::string_view key) { return TheInput().keys_up.contains(key); }

void TapOpened() {
  if (TheInput().tapping) TheInput().last_tap.opened = true;
}

bool IsSecondTapAt(Vec2 screen) {
  return CameUpUnderLastTap(HandlerNodeFor(HitTest(screen), kClickEvents), screen);
}

void ScreenShows(double game_time) { TheInput().screen_shows = game_time; }

bool ScreenHasShown(double game_time) {
  const std::optional<double>& shows = TheInput().screen_shows;
  return !shows || *shows >= game_time;
}

void FeedPress(int finger, Vec2 screen) { Feed({Fed::Kind::kPress, finger, screen}); }
void FeedMove(int finger, Vec2 screen) { Feed({Fed::Kind::kMove, finger, screen}); }
void FeedRefit(int finger, Vec2 screen) { Feed({Fed::Kind::kRefit, finger, screen}); }
void FeedRelease(int finger, Vec2 screen) { Feed({Fed::Kind::kRelease, finger, screen}); }
void FeedCancel(int finger, Vec2 screen) { Feed({Fed::Kind::kCancel, finger, screen}); }
void FeedWheel(Vec2 screen, Vec2 notches) { Feed({Fed::Kind::kWheel, 0, screen, notches}); }
void FeedKey(std::string key, bool down) {
  Feed({.kind = down ? Fed::Kind::kKeyDown : Fed::Kind::kKeyUp, .text = std::move(key)});
}
void FeedText(std::string text) { Feed({.kind = Fed::Kind::kText, .text = std::move(text)}); }
void FeedComposition(std::string text) { Feed({.kind = Fed::Kind::kComposition, .text = std::move(text)}); }

}  // namespace sixkeys
