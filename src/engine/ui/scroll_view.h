// A view that is dragged over larger content, and its bar. Vertically 1 is the top and 0 the bottom, and both
// are reached exactly. Bar and content drive each other even while the view is disabled.
#pragma once

#include "engine/ui/controls.h"

namespace sixkeys {

class Scrollbar : public Control {
 public:
  Signal<float> on_change;
  Direction direction = Direction::BottomToTop;
  Ref<Node> handle;

  float value() const { return value_; }
  void SetValue(float value);

 private:
  float value_ = 1;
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

  Vec2 position() const;
  void SetPosition(Vec2 position);
  void SetVerticalPosition(float y) { SetPosition({position().x, y}); }
  void SetHorizontalPosition(float x) { SetPosition({x, position().y}); }
  void StopMovement() { velocity = {}; }
  // How far the content can move, in the viewport's units.
  Vec2 Range() const;

  unsigned HandledEvents() const override;
};

}  // namespace sixkeys
