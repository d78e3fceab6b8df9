/*
 * Decides whether a finger works a control, and turns presses, clicks and drags into button
 * signals, toggle states and slider values. Pointer events are tested against the control's flag,
 * the alpha groups over it and its tap hold, while SetOn, SwitchAllOff and SetValue change state
 * without that test. A toggle finds the others of its group through a roll shared by all toggles.
 * A new state is shown before its listeners hear of it.
 */
#include "engine/ui/controls.h"

#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/lookup.h"

namespace sixkeys {

COMPONENT(Control, Component);
COMPONENT(Button, Control);
COMPONENT(ToggleGroup, Component);
COMPONENT(Toggle, Control);
COMPONENT(Slider, Control);

namespace {

constexpr Color kPressedTint{0.9f, 0.87f, 0.88f, 1}, kPaleTint{1, 1, 1, 0.55f};
constexpr float kDeepestSink = 0.94f, kSinkUnits = 20;

int AxisOf(Direction direction) {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Reversed(Direction direction) {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

List<Ref<Toggle>> SwitchedOnIn(const Ref<ToggleGroup>& group) {
  List<Ref<Toggle>> toggles = Roll<Toggle>::Members();
  std::erase_if(toggles, [&](const Ref<Toggle>& toggle) { return toggle->group != group || !toggle->on(); });
  return toggles;
}

}  // namespace

bool Control::IsInteractable() const {
  for (const Node* above = node().get(); above; above = above->raw_parent())
    if (const auto* group = EnabledOn<AlphaGroup>(*above); group && !group->interactable) return false;
  return interactable && !hold_.Holding();
}

namespace {
struct LatestHold {
  double began = 0;
};
}  // namespace

void TapHold::Hold(float seconds) {
  const double now = Time().game_time;
  // Only a fresh hold moves the start; the end is set anew each time. Held for 0.4 at 10 and again
  // at 10.3, it holds from 10 until 10.7.
  if (!Holding()) {
    from_ = now;
    World::Service<LatestHold>().began = now;
  }
  until_ = now + seconds;
}

double LatestTapHoldBegun() { return World::Service<LatestHold>().began; }

bool TapHold::Holding() const { return Time().game_time < until_ || !ScreenHasShown(from_); }

void Control::HoldTaps(float seconds) { hold_.Hold(seconds); }

bool Control::TakesTap(const PointerEvent& event) const { return IsInteractable() && !hold_.Swallows(event); }

void HoldTapsIn(const Ref<Node>& root, float seconds) {
  for (const Ref<Control>& control : root->GetAllInChildren<Control>()) control->HoldTaps(seconds);
}

bool Control::TakesTapNow() const {
  if (!live() || !IsInteractable()) return false;
  for (Node* hit = HitTest(ScreenRectOf(node()).centre()).get(); hit; hit = hit->raw_parent())
    if (hit == node().get()) return true;
  return false;
}

Color Control::FeedbackTint() const {
  if (!feedback || !enabled()) return {};
  // Asks the bare flag, not IsInteractable, so a tap hold or an alpha group pales nothing.
  if (!interactable) return kPaleTint;
  return Pressed() ? kPressedTint : Color();
}

float Control::FeedbackScale() const {
  if (!feedback || !Pressed()) return 1;
  const Vec2 size = node()->size();
  // A control 500 units long shrinks to 0.96, losing 20 units; below about 333 units the floor of
  // 0.94 holds.
  return std::max(kDeepestSink, 1 - kSinkUnits / std::max({size.x, size.y, 1.f}));
}

unsigned Control::HandledEvents() const { return kPressEvents | kClickEvents; }

void Control::OnPointerDown(const PointerEvent& event) {
  if (IsInteractable()) pressed_ |= FingerBit(event);
  // A release clears only the pressed bit, so an away bit left from an earlier press has to go
  // here, or the new press would not show.
  away_ &= ~FingerBit(event);
}

void Button::OnClick(const PointerEvent& event) {
  if (TakesTap(event)) on_click();
}

void ToggleGroup::SwitchAllOff() {
  for (const Ref<Toggle>& toggle : SwitchedOnIn(this))
    if (toggle) toggle->SetOn(false);
}

void Toggle::OnCreated() { Show(); }

void Toggle::SetOn(bool on) { Switch(on, true); }

void Toggle::SetOnSilently(bool on) { Switch(on, false); }

// This one is already on when the group is searched, so it must skip itself. The others go off,
// and tell their listeners, before this one tells its own.
void Toggle::Switch(bool on, bool tell) {
  if (on == on_) return;
  on_ = on;
  Show();
  if (on && group) {
    for (const Ref<Toggle>& other : SwitchedOnIn(group))
      if (other && other.get() != this) other->Switch(false, tell);
  }
  // The old one's listeners may have switched this one back.
  if (tell && on_ == on) on_change(on);
}

void Toggle::Show() {
  if (!std::exchange(known_, true)) Roll<Toggle>::Add(this);
  if (shown_when_on) shown_when_on->SetActive(on_);
  if (shown_when_off) shown_when_off->SetActive(!on_);
}

// Switched by a tap, it holds for a moment where another tap would switch it back, so that the second tap
// of a quick double tap does not undo the first.
void Toggle::OnClick(const PointerEvent& event) {
  // Asked again after the switch: where a tap can no longer switch it off, a second tap does
  // nothing and no hold is needed.
  const auto stays_on = [this] { return on_ && group && !group->allow_none; };
  if (!TakesTap(event) || stays_on()) return;
  SetOn(!on_);
  if (!stays_on()) HoldTaps();
}

float TrackControl::ShareAt(const PointerEvent& event, const Ref<Node>& part, Direction direction) const {
  const Ref<Node> track = part ? part->parent() : node();
  const int axis = AxisOf(direction);
  const float along = ScreenToLocal(track, event.position)[axis] - track->rect().min[axis];
  // On a track 200 long, a finger 150 from the low edge gives 0.75, or 0.25 when reversed. The
  // floor of 1 keeps an empty track from dividing by zero.
  const float share = Clamp01(along / std::max(track->size()[axis], 1.f));
  return Reversed(direction) ? 1 - share : share;
}

void TrackControl::Span(Node& part, Direction direction, float from, float to) {
  const int axis = AxisOf(direction);
  Vec2 min = part.anchor_min(), max = part.anchor_max();
  min[axis] = Reversed(direction) ? 1 - to : from;
  max[axis] = Reversed(direction) ? 1 - from : to;
  if (min != part.anchor_min() || max != part.anchor_max()) part.SetAnchors(min, max);
}

void Slider::SetValue(float value) {
  // Rounded before it is clamped, so a limit that is not whole still holds; if min exceeds max,
  // min wins.
  value = std::max(min, std::min(whole_numbers ? std::round(value) : value, max));
  const bool changed = std::exchange(value_, value) != value;
  Show();
  if (changed) on_change(value);
}

void Slider::Show() {
  const float share = max > min ? Clamp01((value_ - min) / (max - min)) : 0;
  if (handle) Span(*handle, direction, share, share);
  if (!fill) return;
  if (const Ref<Image> image = fill->Get<Image>(); image && image->fill_from != FillFrom::None) {
    image->SetFill(share);
  } else {
    Span(*fill, direction, 0, share);
  }
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) SetValue(Lerp(min, max, ShareAt(event, handle ? handle : fill, direction)));
}

}  // namespace sixkeys
