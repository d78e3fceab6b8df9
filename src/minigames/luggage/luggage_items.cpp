/*
 * Handles the touches on a piece of luggage and leaves the decisions to the game above it.
 * Dropping a thing on the box asks the game to pack it, and removing its icon gives it back. In
 * the suitcase, taps, finished drags and deletions are reported the same way. One ID names the
 * piece in all its forms.
 */
#include "minigames/luggage/luggage_items.h"

#include "minigames/luggage/picking_up_luggage_controller.h"
#include "story/flow/chapter_manager.h"

namespace sixkeys {
namespace {

const Map<int, Vec2> kFixedCaseSizes = {{6, {211, 214}}, {7, {303, 313}}};
// Chapter 49's equipment is carried as its icon.
const List<std::string> kCarriedAsIcon = {"jingtou2", "xiangjia2", "bi2",     "chongdianbao2",
                                          "xiangji1", "bijiben2",  "youxiji2"};

// Found through the parents, so these parts only work below the game's node.
Ref<PickingUpLuggageController> GameOf(const Component& part) {
  return part.GetInParents<PickingUpLuggageController>();
}

}  // namespace

COMPONENT(Chapter8_DragItem, Component);

Picture Chapter8_DragItem::CasePicture() const {
  return PutInBoxShow_Sprite ? PutInBoxShow_Sprite : Get<Image>()->picture;
}

// The size in the room serves only when there is neither a case picture nor a ChapterManager.
// Otherwise the table goes first, so ID 7 is 303 by 313, and other IDs take the size of their
// picture.
Vec2 Chapter8_DragItem::CaseSize() const {
  if (!PutInBoxShow_Sprite && !ChapterManager::_instance) return node()->size();
  return kFixedCaseSizes.Contains(ID) ? kFixedCaseSizes.At(ID) : CasePicture().size();
}

unsigned Chapter8_DragItem::HandledEvents() const {
  // A drag under way keeps its events whatever else changes, so that its ghost gets moved and
  // dropped.
  return Show_Image || (isCanDrag && GameOf(*this)->ListIsStill()) ? kDragEvents : 0u;
}

void Chapter8_DragItem::OnBeginDrag(const PointerEvent& event) {
  if (!Show_Image) CreateGhost();
  Dim(true);
  // Keeps the grabbed point under the finger. A thing at (100, 50) pressed at (90, 40) gives (10,
  // 10), and with the finger at (200, 40) the ghost lies at (210, 50).
  offset = node()->world_position() - ScreenToWorld(node(), event.press_position);
  OnDrag(event);
}

void Chapter8_DragItem::CreateGhost() {
  const Picture own = Get<Image>()->picture;
  const bool as_icon = PickingUpLuggageController::InChapter49() && kCarriedAsIcon.Contains(own.name());
  // The ghost hangs under the game, not under the thing, so it does not go when the thing goes.
  // DropGhost has to remove it.
  Show_Image = Instantiate(Show_Pre, GameOf(*this)->node());
  Show_Image->Get<Image>()->picture = as_icon ? InBoxShow_Sprite : own;
  Show_Image->SetSize(as_icon ? node()->size() : own.size());
}

void Chapter8_DragItem::OnDrag(const PointerEvent& event) {
  if (Show_Image) Show_Image->SetWorldPosition(ScreenToWorld(node(), event.position) + offset);
}

void Chapter8_DragItem::OnEndDrag(const PointerEvent& event) {
  if (!Show_Image) return;
  // Comes before Pack, which dims the thing. The other way round, this would brighten a thing just
  // packed.
  DropGhost();
  const auto is_box = [](const Ref<Node>& under) { return under && under->tag == "PUL_box"; };
  if (std::ranges::any_of(event.hovered, is_box)) GameOf(*this)->Pack(this);
}

// Also runs when the thing is disabled in mid-drag. The empty reference then makes a late
// OnEndDrag return without packing.
void Chapter8_DragItem::DropGhost() {
  if (!Show_Image) return;
  Destroy(std::exchange(Show_Image, {}));
  Dim(false);
}

void Chapter8_DragItem::SetPacked(bool packed) {
  isCanDrag = !packed;
  Dim(packed);
}

void Chapter8_DragItem::Dim(bool dim) { Get<Image>()->color.a = dim ? 0.3f : 1; }

COMPONENT(Box_MinIcon, Component);

void Box_MinIcon::SetMinIconID(int id, Picture sprite) {
  minIconID = id;
  Get<Image>()->picture = std::move(sprite);
  if (PickingUpLuggageController::InChapter49()) Get<Image>()->SetNativeSize();
}

void Box_MinIcon::Remove() { GameOf(*this)->NotifyRemoveMinIcon(minIconID); }

COMPONENT(Resize, Component);

void Resize::SetData(const Ref<Node>& inContent, float sizeMin, float sizeMax) {
  content = inContent;
  minSize = sizeMin;
  maxSize = sizeMax;
  // The limits are multiples of this size, so the content must have its starting size before this
  // is called.
  initSizeDelta = content->size();
}

void Resize::OnPointerDown(const PointerEvent& event) {
  originalSizeDelta = content->size();
  originalLocalPointerPosition = ScreenToLocal(content, event.position);
}

void Resize::OnDrag(const PointerEvent& event) {
  const Vec2 moved = ScreenToLocal(content, event.position) - originalLocalPointerPosition;
  // The larger movement counts: right or up enlarges, and only left and down together shrink. From
  // a starting width of 200, now 300, a move of (40, -10) gives 340 / 200 = 1.7. One factor for
  // both sides keeps the proportions.
  const float factor = (originalSizeDelta.x + std::max(moved.x, moved.y)) / initSizeDelta.x;
  content->SetSize(initSizeDelta * std::clamp(factor, minSize, maxSize));
}

COMPONENT(BaggageItem, Component);

void BaggageItem::SetData(int id, Picture sprite, Vec2 size) {
  ID = id;
  node()->name = sprite.name();
  Get<Image>()->picture = std::move(sprite);
  node()->SetSize(size);
  // After SetSize, since the handle takes the present size as its measure.
  resize->SetData(node(), minSize, maxSize);
  ClearOperate();
}

void BaggageItem::ShowHandles(bool shown) {
  isOperating = shown;
  for (const Ref<Node>& handle : {resize->node(), deleteButton, wireframe}) handle->SetActive(shown);
  if (shown) node()->BringToFront();
}

void BaggageItem::PointerClick(const DragParameterObject&) {
  ShowHandles(!isOperating);
  GameOf(*this)->NotifyActiveItemAttachBut(ID, isOperating);
}

void BaggageItem::EndDrag(const DragParameterObject&) { GameOf(*this)->NotifyItemDragEnd(ID); }

void BaggageItem::Delete() {
  // The game forgets the picture first, so it holds no entry for one already destroyed.
  GameOf(*this)->NotifyRemoveItem(ID);
  DestroyNow(node());
}

}  // namespace sixkeys
