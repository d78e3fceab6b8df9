// Buttons, toggles, sliders and the text input. Each needs a graphic, on or below its node, to be hit.
#pragma once

#include "engine/input/pointer.h"
#include "engine/ui/text.h"

namespace sixkeys {

// Disabled, a control is skipped; not interactable, it swallows the tap.
class Control : public Component, public PointerHandler {
 public:
  bool interactable = true;
  // Whether it sinks and darkens while pressed, and pales while not interactable. Off for tap areas.
  bool feedback = true;
  FIELDS(interactable, feedback);

  // Also asks the alpha groups above it.
  bool IsInteractable() const;
  // For drawing: a tint on everything below the node, and a scale about its centre that moves no node.
  Color FeedbackTint() const;
  float FeedbackScale() const;

  unsigned HandledEvents() const override;
};

class Button : public Control {
 public:
  Signal<> on_click;
  FIELDS(on_click);
};

class ToggleGroup : public Component {
 public:
  bool allow_none = false;
  FIELDS(allow_none);

  void SwitchAllOff();
};

// Tells its listeners at once, and only of a change. In a group the old one goes off first.
class Toggle : public Control {
 public:
  Signal<bool> on_change;
  Ref<Node> shown_when_on, shown_when_off;
  Ref<ToggleGroup> group;

  bool on() const { return on_; }
  void SetOn(bool on);
  void SetOnSilently(bool on);

 private:
  bool on_ = false;
  FIELDS(on_change, shown_when_on, shown_when_off, group, on_);
};

ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

class Slider : public Control {
 public:
  Signal<float> on_change;
  float min = 0, max = 1;
  bool whole_numbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<Node> fill, handle;  // Moved inside their parents; a fill image with `fill_from` is filled instead.

  float value() const { return value_; }
  void SetValue(float value);

 private:
  float value_ = 0;
  FIELDS(on_change, min, max, whole_numbers, direction, fill, handle, value_);
};

class TextInput : public Control {
 public:
  Signal<std::string> on_change, on_end_edit;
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

 private:
  std::string text_;
  FIELDS(label, placeholder, max_length, text_, on_change, on_end_edit);
};

}  // namespace sixkeys
