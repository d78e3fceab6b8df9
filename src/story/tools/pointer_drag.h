// Putting a node under the finger. Call these once a frame while it is held.
#pragma once

#include "engine/engine.h"

namespace sixkeys::GameTools {

// The finger, in the space of the node's parent.
Vec2 PointerBeside(const Ref<Node>& tra);

// These keep the node on the screen.
void UiDragMove(const Ref<Node>& tra);
// Follows only downwards.
void UiDragMoveDown(const Ref<Node>& tra);
void DragRangeLimit(const Ref<Node>& tra);

// These keep its pivot within the frame's width, and all of it within the frame's height.
// Follows in every direction.
void UiDragMoveDown(const Ref<Node>& tra, const Ref<Node>& restrict);
void DragRangeLimit(const Ref<Node>& tra, const Ref<Node>& restrict);

// The local position that follows the finger vertically, `difference.y` short of it. Moves nothing.
Vec2 UiDragMoveUp(const Ref<Node>& tra, Vec2 difference);

}  // namespace sixkeys::GameTools
