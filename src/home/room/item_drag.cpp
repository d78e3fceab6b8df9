/*
 * Turns pointer events into the piece's movement, its place-help requests and messages to its
 * listeners. isDrag separates drags from taps, and isShowPlaceHelp makes taps alternate between
 * opening and closing the panel. Moves come before the begin and end messages, so listeners see
 * the piece where the finger put it.
 */
#include "home/room/item_drag.h"

#include "story/tools/pointer_drag.h"

namespace sixkeys {

COMPONENT(ItemDrag, Component);

void ItemDrag::IsHidePlaceHelp() {
  isShowPlaceHelp = false;
  OnHidePlaceHelp();
}

void ItemDrag::OnPointerDown(const PointerEvent& event) { Tell(&ItemDragListener::PointerDown, event); }

// A drag's release is its end.
void ItemDrag::OnPointerUp(const PointerEvent& event) {
  if (!isDrag) Tell(&ItemDragListener::PointerUp, event);
}

// A tap opens the panel and the next one closes it, but not the second tap of a quick double tap.
void ItemDrag::OnClick(const PointerEvent& event) {
  if (isDrag || !isClick || held_.Swallows(event)) return;
  held_.Hold();
  Tell(&ItemDragListener::PointerClick, event);
  if (isShowPlaceHelp) return IsHidePlaceHelp();
  isShowPlaceHelp = true;
  OnItemClick(this);
}

void ItemDrag::OnBeginDrag(const PointerEvent& event) {
  // Set even when dragging is not allowed, so while such a gesture lasts a release or click is not
  // taken for a tap.
  isDrag = true;
  if (!allowDrag) return;
  IsHidePlaceHelp();
  MoveTo(event.position);
  Tell(&ItemDragListener::BeginDrag, event);
}

void ItemDrag::OnDrag(const PointerEvent& event) {
  if (allowDrag) MoveTo(event.position);
}

void ItemDrag::OnEndDrag(const PointerEvent& event) {
  isDrag = false;
  if (!allowDrag) return;
  MoveTo(event.position);
  Tell(&ItemDragListener::EndDrag, event);
}

void ItemDrag::MoveTo(Vec2 finger) {
  node()->SetLocalPosition(ScreenToLocal(node()->parent(), finger));
  if (stays_in_parent) GameTools::DragRangeLimit(node(), node()->parent());
}

void ItemDrag::Tell(void (ItemDragListener::*message)(const DragParameterObject&),
                    const PointerEvent& event) {
  if (!BroadcastMessageParent) return;
  const DragParameterObject parameter{node(), event};
  // One listener may destroy another while the list is being walked, hence the test before each
  // call.
  for (const Ref<ItemDragListener>& listener : BroadcastMessageParent->GetAllInChildren<ItemDragListener>())
    if (listener) (listener.get()->*message)(parameter);
}

}  // namespace sixkeys
