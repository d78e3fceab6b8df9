// Buttons, toggles, sliders and the text input. Each needs a graphic, on or below its node, to be hit.
#pragma once

#include "engine/input/pointer.h"
#include "engine/ui/text.h"

namespace sixkeys {

// How long a control that comes up where the finger has just tapped lets taps go by, so that the second tap
// of a quick double tap does not work it unseen.
inline constexpr float kSettleSeconds = 0.4f;

// A moment, in game time, in which presses work nothing. A control holds its taps with one; a page that reads
// the finger itself keeps one of its own and asks it of each release. It lasts at least until the screen has
// shown what was there when it began: a page slow to come up takes no tap made over the one before it.
class TapHold {
 public:
  // From now, for that long. Held again before it is over, it holds on from the first: a press made since
  // then is swallowed still.
  void Hold(float seconds = kSettleSeconds);
  bool Holding() const;
  // Whether the event's press was made while it held, as the second tap of a double tap that is let go only
  // once the moment has passed, or a tap that waited its turn behind the one that brought this up.
  bool Swallows(const PointerEvent& event) const {
    return event.press_time >= from_ && (event.press_time < until_ || event.seen_time < from_);
  }

 private:
  double from_ = 0, until_ = 0;
};

// The game time at which the latest moment of holding taps began, whatever holds it. A harness that steps the
// game faster than its window shows it waits for the screen to have shown this before the game steps on, as
// a player's screen would have by the time the finger comes.
double LatestTapHoldBegun();

// Disabled, a control is skipped; not interactable, it swallows the tap.
class Control : public Component, public PointerHandler {
 public:
  bool interactable = true;
  // Whether it sinks and darkens while pressed, and pales while not interactable. Off for tap areas.
  bool feedback = true;
  FIELDS(interactable, feedback);

  // Also asks the alpha groups above it, and whether it is holding taps.
  bool IsInteractable() const;
  // Swallows taps for that long, in game time, without paling.
  void HoldTaps(float seconds = kSettleSeconds);
  // Whether a tap now works it: it is interactable, and the tap was not pressed while it held taps, as the
  // second tap of a double tap that is let go only once the moment has passed.
  bool TakesTap(const PointerEvent& event) const;
  // Whether a finger at its middle would work it now: interactable, and with nothing laid over it. A key that
  // stands for the control asks this, so that it does nothing on a page behind a prompt.
  bool TakesTapNow() const;
  // For drawing: a tint on everything below the node, and a scale about its centre that moves no node.
  Color FeedbackTint() const;
  float FeedbackScale() const;

  unsigned HandledEvents() const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override { pressed_ &= ~FingerBit(event); }
  // A finger slid off it no longer presses it, though it does again if it comes back.
  void OnPressExit(const PointerEvent& event) override { away_ |= FingerBit(event); }
  void OnPressEnter(const PointerEvent& event) override { away_ &= ~FingerBit(event); }
  void OnDisabled() override { pressed_ = 0; }

 private:
  static unsigned FingerBit(const PointerEvent& event) { return 1u << event.finger; }
  // Pressed while any finger that pressed it is still on it.
  bool Pressed() const { return pressed_ & ~away_; }

  // One bit for each finger.
  unsigned pressed_ = 0, away_ = 0;
  TapHold hold_;
};

// Holds every control on the node and below it.
void HoldTapsIn(const Ref<Node>& root, float seconds = kSettleSeconds);

class Button : public Control {
 public:
  Signal<> on_click;
  FIELDS(on_click);

  void OnClick(const PointerEvent& event) override;
};

class ToggleGroup : public Component {
 public:
  bool allow_none = false;  // Whether a tap may switch off the one that is on.
  FIELDS(allow_none);

  void SwitchAllOff();
};

// Tells its listeners at once, and only of a change. In a group the old one goes off first. A tap that
// switches it holds its taps a moment, so that a quick double tap switches it once.
class Toggle : public Control {
 public:
  Signal<bool> on_change;
  Ref<Node> shown_when_on, shown_when_off;
  Ref<ToggleGroup> group;

  bool on() const { return on_; }
  void SetOn(bool on);
  void SetOnSilently(bool on);
  METHODS(SetOn);

  void OnCreated() override;
  void OnClick(const PointerEvent& event) override;

 private:
  void Switch(bool on, bool tell);
  void Show();

  bool on_ = false, known_ = false;
  FIELDS(on_change, shown_when_on, shown_when_off, group, on_);
};

ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

// A control whose value is a place along a track, set by pressing or dragging.
class TrackControl : public Control {
 public:
  TrackControl() { feedback = false; }

  unsigned HandledEvents() const override { return Control::HandledEvents() | kDragEvents; }
  void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }

 protected:
  // Where the finger is, from 0 to 1, along the parent of `part`, or with no part along the node.
  float ShareAt(const PointerEvent& event, const Ref<Node>& part, Direction direction) const;
  // Anchors `part` over that stretch of its parent.
  static void Span(Node& part, Direction direction, float from, float to);
};

class Slider : public TrackControl {
 public:
  Signal<float> on_change;
  float min = 0, max = 1;
  bool whole_numbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<Node> fill, handle;  // Moved inside their parents; a fill image with `fill_from` is filled instead.

  float value() const { return value_; }
  void SetValue(float value);

  void OnEnabled() override { Show(); }
  void OnDrag(const PointerEvent& event) override;

 private:
  void Show();

  float value_ = 0;
  FIELDS(on_change, min, max, whole_numbers, direction, fill, handle, value_);
};

// Typing goes to the end of the text, and a text too long for the field shows its end. Return, or a press
// elsewhere, ends the edit.
class TextInput : public Control {
 public:
  TextInput() { feedback = false; }

  Signal<std::string> on_change, on_end_edit;
  Signal<std::string> on_submit;  // Return was pressed; on_end_edit follows.
  Ref<Text> label;
  Ref<Node> placeholder;
  int max_length = 0;  // In characters; 0 is no limit.
  // Given the text so far and a typed character; it may change the character, or refuse it by making it 0.
  Callback<const std::string&, char32_t&> validate;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void Focus();
  // The one that has the keyboard, if any.
  static Ref<TextInput> Focused();
  void EndEdit();

  // What the keyboard does to the focused one.
  void Type(std::string_view typed);
  void Compose(std::string composition);
  void PressKey(std::string_view key);

  void OnEnabled() override { Show(); }
  void OnDisabled() override;
  void OnUpdate() override;
  void OnClick(const PointerEvent& event) override;

 private:
  void Show();
  void ShowCaret();

  std::string text_, composition_;
  Ref<Node> caret_;
  int frames_since_edit_ = 0;
  FIELDS(label, placeholder, max_length, text_, on_change, on_end_edit, on_submit);
};

}  // namespace sixkeys
