#include "engine/ui/scroll_view.h"

#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/lookup.h"

namespace sixkeys {

COMPONENT(Scrollbar, Control);
COMPONENT(ScrollView, Component);

namespace {

// Distances are in the content's units.
constexpr float kSamePlace = 0.05f;
constexpr float kWheelStep = 180;
constexpr float kSlowestSpeed = 10;
// On the screen, in pixels a second: slower, a list is as good as at rest, and a tap goes to what it shows.
constexpr float kCaughtSpeed = 150;
// Shares, each for one frame.
constexpr float kSpeedKept = 0.967f, kSpeedFollowed = 0.3f, kSpringBack = 0.2f;
constexpr float kStretchResistance = 0.4f;
constexpr float kShortestHandle = 0.08f;

}  // namespace

void Scrollbar::SetValue(float value) {
  value = Clamp01(value);
  ahead_of_view_ = !view_;
  const bool changed = std::exchange(value_, value) != value;
  Show();
  if (view_) view_->FollowBar(*this);  // Even with no change: the content may have grown in this frame.
  if (changed) on_change(value);
}

void Scrollbar::Show() {
  if (!handle) return;
  const float start = value_ * (1 - handle_share_);
  Span(*handle, direction, start, start + handle_share_);
  handle->SetActive(handle_share_ < 1);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
  if (IsInteractable() && handle_share_ < 1)
    SetValue((ShareAt(event, handle, direction) - handle_share_ / 2) / (1 - handle_share_));
}

// Both bounds are in the space of the content's parent, so they hold while an ancestor is scaled to nothing.
Rect ScrollView::ViewBounds() const {
  const Node& view = viewport ? *viewport : *node();
  const Node& parent = *content->raw_parent();
  if (&view == &parent || parent.world_transform().Determinant() == 0) return parent.rect();
  return (parent.world_transform().Inverse() * view.world_transform()).Bounds(view.rect());
}

// Content smaller than the view counts as grown to it about its pivot.
Rect ScrollView::ContentBounds() const {
  const Vec2 scale = content->scale(), view = ViewBounds().size();
  Rect bounds = Transform{{scale.x, 0}, {0, scale.y}, content->local_position()}.Bounds(content->rect());
  for (int axis : {0, 1}) {
    const float lack = std::max(view[axis] - bounds.size()[axis], 0.f);
    bounds.min[axis] -= lack * content->pivot()[axis];
    bounds.max[axis] += lack * (1 - content->pivot()[axis]);
  }
  return bounds;
}

Vec2 ScrollView::Range() const {
  if (!HasContent()) return {};
  const Vec2 range = ContentBounds().size() - ViewBounds().size();
  return {range.x > kSamePlace ? range.x : 0, range.y > kSamePlace ? range.y : 0};
}

float ScrollView::VerticalPositionShowing(const Node& part) const {
  const float range = Range().y;
  if (range == 0) return 0;
  const Rect view = ViewBounds(),
             box = (content->raw_parent()->world_transform().Inverse() * part.world_transform())
                       .Bounds(part.rect());
  // How far the content must still rise for the part to stand so.
  const float rise = box.size().y <= view.size().y ? view.min.y - box.min.y : view.max.y - box.max.y;
  return Clamp01((view.min.y - ContentBounds().min.y - rise) / range);
}

// How far the content has gone past its limits, on the axes that scroll.
Vec2 ScrollView::Overshoot() const {
  const Rect view = ViewBounds(), bounds = ContentBounds();
  Vec2 overshoot;
  for (int axis : {0, 1}) {
    if (!Scrolls(axis) || limit == ScrollLimit::Free) continue;
    const float past =
        std::max(bounds.min[axis] - view.min[axis], 0.f) + std::min(bounds.max[axis] - view.max[axis], 0.f);
    if (std::abs(past) > kSamePlace / 2) overshoot[axis] = past;
  }
  return overshoot;
}

Vec2 ScrollView::position() const {
  if (!HasContent()) return {};
  const Vec2 range = Range(), travelled = ViewBounds().min - ContentBounds().min;
  Vec2 position;
  for (int axis : {0, 1}) {
    if (range[axis] == 0 || std::abs(travelled[axis]) <= kSamePlace) continue;
    position[axis] =
        std::abs(travelled[axis] - range[axis]) <= kSamePlace ? 1 : travelled[axis] / range[axis];
  }
  return position;
}

void ScrollView::SetPosition(Vec2 position) {
  if (!HasContent()) return;
  RebuildAllLayout();
  LinkBars();
  for (int axis : {0, 1}) MoveTo(axis, position[axis]);
  Publish();
}

void ScrollView::MoveBy(Vec2 offset) {
  if (offset != Vec2()) content->SetAnchoredPosition(content->anchored_position() + offset);
}

void ScrollView::MoveTo(int axis, float position) {
  const float range = Range()[axis];
  if (range == 0) return;
  Vec2 offset;
  offset[axis] = ViewBounds().min[axis] - position * range - ContentBounds().min[axis];
  MoveBy(offset);
  velocity[axis] = 0;
}

void ScrollView::PullInside() {
  const Vec2 overshoot = Overshoot();
  MoveBy(-overshoot);
  for (int axis : {0, 1})
    if (overshoot[axis] != 0) velocity[axis] = 0;
}

unsigned ScrollView::HandledEvents() const { return HasContent() ? kDragEvents | kWheelEvents : 0; }

void ScrollView::OnCreated() {
  Roll<ScrollView>::Add(this);
  // A bar that was set early waits until the content has been laid out.
  for (const Ref<Scrollbar>& bar : {horizontal_bar, vertical_bar})
    if (bar && !bar->ahead_of_view_) bar->view_ = this;
}

// What the finger moved in the frame it was switched off in is no fling when it is switched on again.
void ScrollView::OnDisabled() {
  finger_.reset();
  dragged_ = {};
  dragging_[0] = dragging_[1] = false;
  StopMovement();
}

// The bounds of the viewport on the screen and in the content's parent give the scale between them.
float ScrollView::ScreenSpeed() const {
  const Vec2 local = ViewBounds().size(), on_screen = ScreenRectOf(viewport ? viewport : node()).size();
  Vec2 speed;
  for (int axis : {0, 1})
    if (local[axis] > 0) speed[axis] = velocity[axis] * on_screen[axis] / local[axis];
  return speed.Length();
}

bool ScrollView::OnDragPossible(const PointerEvent&) {
  const bool moving = HasContent() && ScreenSpeed() > kCaughtSpeed;
  StopMovement();
  return moving;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (finger_ && Pointer(*finger_).held && *finger_ != event.finger) return;
  finger_ = event.finger;
  dragged_ = {};
  for (int axis : {0, 1}) dragging_[axis] = Scrolls(axis);
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (finger_ != event.finger) return;
  const Ref<Node> space = content->parent();
  Vec2 offset = ScreenToLocal(space, event.position) - ScreenToLocal(space, event.position - event.delta);
  for (int axis : {0, 1}) {
    if (!dragging_[axis] || !Scrolls(axis)) offset[axis] = 0;
    if (Overshoot()[axis] * offset[axis] > 0) offset[axis] *= kStretchResistance;
  }
  dragged_ += offset;
  MoveBy(offset);
  if (limit == ScrollLimit::Clamped) PullInside();
  Publish();
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  if (finger_ == event.finger) finger_.reset();
}

void ScrollView::OnWheel(Vec2 notches) {
  if (!vertical && notches.x == 0) notches.x = -notches.y;
  StopMovement();
  MoveBy(Vec2(horizontal ? notches.x : 0, vertical ? notches.y : 0) * -kWheelStep);
  PullInside();
  Publish();
}

void ScrollView::OnUpdate() {
  if (!HasContent()) return;
  const Vec2 dragged = std::exchange(dragged_, {}), speed = dragged / kStepSeconds;
  for (int axis : {0, 1}) {
    if (!Scrolls(axis)) dragging_[axis] = false;
    if (!Scrolls(axis) || !inertia) velocity[axis] = 0;
    // A finger let go in this frame has moved the content in it already.
    if (!finger_ && dragged[axis] == 0) {
      Coast(axis);
    } else if (dragging_[axis] && inertia) {
      velocity[axis] = Lerp(velocity[axis], speed[axis], kSpeedFollowed);
    }
  }
}

void ScrollView::Coast(int axis) {
  const float overshoot = limit == ScrollLimit::Elastic ? Overshoot()[axis] : 0;
  velocity[axis] *= overshoot == 0 ? kSpeedKept : 0.5f;
  if (std::abs(velocity[axis]) < kSlowestSpeed) velocity[axis] = 0;
  Vec2 offset;
  offset[axis] = velocity[axis] * kStepSeconds - overshoot * (std::abs(overshoot) < 1 ? 1 : kSpringBack);
  MoveBy(offset);
}

void ScrollView::LinkBars() {
  for (const Ref<Scrollbar>& bar : {horizontal_bar, vertical_bar}) {
    if (!bar || bar->view_.get() == this) continue;
    bar->view_ = this;
    if (std::exchange(bar->ahead_of_view_, false)) FollowBar(*bar);
  }
}

void ScrollView::FollowBar(const Scrollbar& bar) {
  if (!HasContent()) return;
  RebuildAllLayout();
  if (&bar == horizontal_bar.get()) MoveTo(0, bar.value());
  if (&bar == vertical_bar.get()) MoveTo(1, bar.value());
}

void ScrollView::UpdateBar(Scrollbar& bar, int axis) {
  const float range = Range()[axis], view = ViewBounds().size()[axis], value = Clamp01(position()[axis]);
  bar.handle_share_ = range == 0 ? 1 : std::max(view / (view + range), kShortestHandle);
  // Rounding alone is no change, but the ends are exact.
  const bool at_end = value == 0 || value == 1;
  const bool changed = at_end ? value != bar.value_ : std::abs(value - bar.value_) * range > kSamePlace;
  if (changed) bar.value_ = value;
  bar.Show();
  if (changed) bar.on_change(value);
}

// Any listener may move the content again, or destroy it.
void ScrollView::Publish() {
  if (horizontal_bar && HasContent()) UpdateBar(*horizontal_bar, 0);
  if (vertical_bar && HasContent()) UpdateBar(*vertical_bar, 1);
  const Vec2 now = position();
  const std::optional<Vec2> before = std::exchange(published_, now);
  if (before && (before->x != now.x || before->y != now.y)) on_change(now);
}

void SettleScrollViews() {
  for (const Ref<ScrollView>& view : Roll<ScrollView>::Members()) {
    if (!view || !view->node()->active() || !view->HasContent()) continue;
    view->LinkBars();
    if (view->live() && view->limit == ScrollLimit::Clamped) view->PullInside();
    view->Publish();
  }
}

}  // namespace sixkeys
