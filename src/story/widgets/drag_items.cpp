#include "story/widgets/drag_items.h"

namespace sixkeys {

COMPONENT(DraggedPiece, Component);
COMPONENT(DragItemBase, DraggedPiece);
COMPONENT(DragItem_Horizontal, DragItemBase);
COMPONENT(HorizontalDrag, DraggedPiece);

void DraggedPiece::OnBeginDrag(const PointerEvent& event) {
  if (!IsDrag) return;
  PickUp(event);
  UpdateItemPosition(event);
  BeginDragHandleEvent(ID, node());
}

void DraggedPiece::OnDrag(const PointerEvent& event) {
  if (!IsDrag) return;
  UpdateItemPosition(event);
  DragHandleEvent(ID, node());
}

void DraggedPiece::OnEndDrag(const PointerEvent& event) {
  if (!IsDrag) return;
  UpdateItemPosition(event);
  PutDown(event);
  EndDragHandleEvent(ID, node());
}

// From where the finger went down: a drag begins only once the finger has gone some way, all of it in a
// flick.
void DragItemBase::GetOffset(const PointerEvent& event) {
  offset = node()->world_position() - ScreenToWorld(node(), event.press_position);
}

Vec2 DragItemBase::LocationLimit_New(Vec2 pos, Vec2& item_Offset) {
  const Vec2 margin = ScreenSize() * Vec2{0.1f, 0.05f};
  if (!bounds_) bounds_ = _rectTr ? ScreenRectOf(_rectTr) : Rect{margin, ScreenSize() - margin};
  for (const int axis : {0, 1}) {
    const float inside = std::clamp(pos[axis], bounds_->min[axis], bounds_->max[axis]);
    if (std::exchange(pos[axis], inside) != inside) item_Offset[1 - axis] = 0;
  }
  return pos;
}

void DragItemBase::UpdateItemPosition(const PointerEvent& event) {
  const Vec2 finger = LocationLimit_New(event.position, offset);
  node()->SetWorldPosition(ScreenToWorld(node(), finger) + offset);
  KeepOnScreen();
}

// The finger is held inside, but the piece hangs off it by the grab offset: dropped by the edge, it would
// stay there half cut off, its name with it. So all that it shows is moved back onto the screen.
void DragItemBase::KeepOnScreen() {
  const Vec2 by = OntoScreen(ShownScreenRectOf(node()));
  if (by == Vec2{}) return;
  const Vec2 at = ScreenPositionOf(node());
  node()->SetWorldPosition(ScreenToWorld(node(), at + by));
}

Vec2 DragItemBase::NearestReachable(Vec2 screen_point) const {
  const Rect shown = ShownScreenRectOf(node());
  const Vec2 at = ScreenPositionOf(node()), lowest = at - shown.min,
             highest = ScreenSize() - (shown.max - at);
  for (const int axis : {0, 1})
    if (lowest[axis] <= highest[axis])
      screen_point[axis] = std::clamp(screen_point[axis], lowest[axis], highest[axis]);
  return screen_point;
}

float DragItemBase::StartNearer(Vec2 from, Vec2 to, const Ref<Node>& beside) {
  const Rect piece = ShownScreenRectOf(node()), goal = ShownScreenRectOf(beside);
  const auto fit = [&](float share) {
    const Vec2 by = (to - from) * share;
    return Rect{piece.min + by, piece.max + by}.Joined(goal).size().x <=
           ScreenSize().x - 1;  // A pixel to spare.
  };
  if (fit(0) || !fit(1)) return 0;
  float low = 0, high = 1;  // Too far, and near enough.
  for (int step = 0; step < 24; ++step) (fit((low + high) / 2) ? high : low) = (low + high) / 2;
  node()->SetWorldPosition(ScreenToWorld(node(), ScreenPositionOf(node()) + (to - from) * high));
  return high;
}

// The drop target is what lies beneath, so the piece lets hits through while it is carried.
void DragItemBase::PickUp(const PointerEvent& event) {
  if (_isNeedSetTopLayer) SetTopLayer();
  GetOffset(event);
  if (TargetTag.empty()) return;
  for (const Ref<Graphic>& graphic : GetAllInChildren<Graphic>())
    if (std::exchange(graphic->takes_hits, false)) see_through_.push_back(graphic);
}

void DragItemBase::OnEndDrag(const PointerEvent& event) {
  TakeHitsAgain();
  DraggedPiece::OnEndDrag(event);
}

void DragItemBase::PutDown(const PointerEvent& event) {
  if (TargetTag.empty() || !event.over) return;
  Log("eventData.pointerEnter != null");
  EndDragPointerEnterComeback(ID, event.over);
  EndDragPointerEnterComebackTwo(ID, node(), event.over);
}

void DragItemBase::TakeHitsAgain() {
  for (const Ref<Graphic>& graphic : std::exchange(see_through_, {}))
    if (graphic) graphic->takes_hits = true;
}

void DragItem_Horizontal::UpdateItemPosition(const PointerEvent& event) {
  const float y = node()->world_position().y;
  DragItemBase::UpdateItemPosition(event);
  node()->SetWorldPosition({node()->world_position().x, y});
}

void HorizontalDrag::UpdateItemPosition(const PointerEvent& event) {
  const float x = ScreenToLocal(node()->parent(), event.position).x;
  Log("rt.localPosition.x ={}", x);
  node()->SetLocalPosition({x <= BeginX ? BeginX : std::min(x, TargetX), node()->local_position().y});
  if (x <= BeginX || x < TargetX || !NextCallback) return;
  IsDrag = false;
  NextCallback();
}

int RectExpandManager::ContainsCount(const Ref<Node>& container, const Ref<Node>& rt) {
  const Rect room = container->WorldBounds();
  return std::ranges::count_if(rt->WorldCorners(), [&](Vec2 corner) {
    return room.Contains(corner) && corner.x < room.max.x && corner.y < room.max.y;
  });
}

}  // namespace sixkeys
