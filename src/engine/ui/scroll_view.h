// A view that is dragged over larger content, and its bar. Vertically 1 is the top and 0 the bottom, and both
// are reached exactly. Bar and content drive each other even while the view is disabled.
#pragma once

#include "engine/ui/controls.h"

namespace sixkeys {

class ScrollView;

// It needs no graphics; a page may only listen to it.
class Scrollbar : public TrackControl {
 public:
  Signal<float> on_change;
  Direction direction = Direction::BottomToTop;
  Ref<Node> handle;

  float value() const { return value_; }
  void SetValue(float value);

  void OnEnabled() override { Show(); }
  void OnDrag(const PointerEvent& event) override;

 private:
  friend class ScrollView;
  void Show();

  float value_ = 1;
  float handle_share_ = 0.2f;
  bool ahead_of_view_ = false;  // Set before its view knew it.
  Ref<ScrollView> view_;
  FIELDS(on_change, direction, handle, value_);
};

ENUM(ScrollLimit, Clamped, Elastic, Free);

// Disabling it, or switching an axis off, ends a drag and its inertia.
class ScrollView : public Component, public PointerHandler {
 public:
  Ref<Node> content, viewport;  // The viewport is the view's own node unless set.
  bool horizontal = false, vertical = true, inertia = true;
  ScrollLimit limit = ScrollLimit::Clamped;
  Ref<Scrollbar> horizontal_bar, vertical_bar;
  Signal<Vec2> on_change;
  FIELDS(content, viewport, horizontal, vertical, inertia, limit, horizontal_bar, vertical_bar, on_change);

  Vec2 velocity;

  // Content that fits the viewport reads 0: its end is in sight.
  Vec2 position() const;
  void SetPosition(Vec2 position);
  void SetVerticalPosition(float y) { SetPosition({position().x, y}); }
  void StopMovement() { velocity = {}; }
  // How far the content can move, in the viewport's units.
  Vec2 Range() const;
  // The vertical position at which a part of the content, coming up from below, first lies wholly in sight:
  // its foot on the viewport's foot, or its top on the viewport's top if it is taller than the viewport.
  float VerticalPositionShowing(const Node& part) const;

  unsigned HandledEvents() const override;
  void OnCreated() override;
  void OnDisabled() override;
  void OnUpdate() override;
  // A press stops it; while it coasted faster than it all but rests, that press opens nothing.
  bool OnDragPossible(const PointerEvent&) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(Vec2 notches) override;

 private:
  friend class Scrollbar;
  friend void SettleScrollViews();

  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  bool HasContent() const { return content && content->raw_parent(); }
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  Vec2 Overshoot() const;
  float ScreenSpeed() const;
  void MoveBy(Vec2 offset);
  void MoveTo(int axis, float position);
  void Coast(int axis);
  void PullInside();
  void LinkBars();
  void FollowBar(const Scrollbar& bar);
  void UpdateBar(Scrollbar& bar, int axis);
  void Publish();

  std::optional<int> finger_;
  bool dragging_[2] = {};
  Vec2 dragged_;  // In this frame.
  std::optional<Vec2> published_;
};

// For the frame, after layout: brings content back into range, and bars up to date.
void SettleScrollViews();

}  // namespace sixkeys
