/*
 * Runs packing in two stages. In the room, swipes and buttons only set targets, and OnUpdate
 * glides the list of walls and the box towards them; things dropped on the box are kept in
 * packed_. The next step makes a picture of each packed thing in NeedPutINBoxItems, and
 * PutInBoxItems lists those lying wholly inside the case. The way on opens when the two counts
 * agree.
 */
#include "minigames/luggage/picking_up_luggage_controller.h"

#include "core/game_manage.h"
#include "minigames/luggage/luggage_items.h"
#include "story/flow/chapter_manager.h"
#include "story/photos/photo_taker.h"

namespace sixkeys {
namespace {

// The glide is counted per frame, not per second, so it follows the frame rate: the box needs 36
// frames for its 710.
constexpr float kPageWidth = kDesignScreen.x, kGlidePerFrame = 20, kBoxTravel = 710, kTabLift = 55.5f;
constexpr int kChapter49Slot = 25;

// Axis 0 is x and 1 is y; the other coordinate is kept.
void Place(const Ref<Node>& node, int axis, float value) {
  Vec2 position = node->anchored_position();
  position[axis] = value;
  node->SetAnchoredPosition(position);
}

// True once it is there.
bool Glide(const Ref<Node>& node, int axis, float target) {
  const float from = node->anchored_position()[axis];
  // An exact test will do, as MoveTowards stops on the target. The frame that arrives still
  // returns false, and the next one true.
  if (from == target) return true;
  Place(node, axis, MoveTowards(from, target, kGlidePerFrame));
  return false;
}

}  // namespace

COMPONENT(PickingUpLuggageController, Component);

bool PickingUpLuggageController::InChapter49() {
  return ChapterManager::_instance && ChapterManager::_instance->_branchIndex == kChapter49Slot;
}

void PickingUpLuggageController::OnCreated() {
  Instance = this;
  // The box's lowered position and the first wall's are read from the template as laid out, so
  // this must come before anything moves.
  downY = Panle_Box->anchored_position().y;
  page_step_ = kPageWidth + Image_BGList->Get<LinearLayout>()->spacing;
  MaxSlideLength = ListX();
  // Later walls lie at smaller x. With three walls and a step of 1100, starting at 0, the list
  // runs from 0 down to -2200.
  MinSlideLength = MaxSlideLength - (Image_BGList->child_count() - 1) * page_step_;
}

void PickingUpLuggageController::OnStarted() { StateReset(); }

void PickingUpLuggageController::StateReset() {
  RaiseBox(false);
  // RaiseBox only sets the target; this puts the box there without a glide.
  Place(Panle_Box, 1, downY);
  // Started over, the room opens on its first wall, not sliding back to it from where it was left.
  Place(Image_BGList, 0, MaxSlideLength);
  TargetJudge(MaxSlideLength);
  // The map is emptied before the pictures are destroyed, so no lookup can reach one that is gone.
  for (const auto& [id, picture] : std::exchange(NeedPutINBoxItems, {})) DestroyNow(picture->node());
  PutInBoxItems.clear();
  AttachButItemID = 0;
  while (!packed_.empty()) NotifyRemoveMinIcon(packed_.back().first);
  // Needed even when nothing was packed, as then no removal has refreshed the bar or hidden the
  // full-box message.
  UpdateProgressBar();
  Panel_PickLuggage->SetActive(true);
  Panel_PutInTheBox->SetActive(false);
}

void PickingUpLuggageController::OnUpdate() {
  if (isNeedMove_BGList) isNeedMove_BGList = !Glide(Image_BGList, 0, TargetPosX);
  Glide(Panle_Box, 1, box_TargetPosY);
}

// A swipe that is cut short never hears of its release.
void PickingUpLuggageController::OnDisabled() {
  // Goes back to the wall where the swipe began. With the flag left set, ListIsStill would stay
  // false and nothing could be picked up.
  if (std::exchange(isDragging_BGList, false)) TargetJudge(LastPosX);
}

// --- The room

void PickingUpLuggageController::OnBeginDrag(const PointerEvent&) {
  // Stops a glide still running, which would pull against the finger.
  isNeedMove_BGList = false;
  isDragging_BGList = true;
  LastPosX = ListX();
}

void PickingUpLuggageController::OnDrag(const PointerEvent& event) {
  Place(Image_BGList, 0, LastPosX + SwipeLength(event));
}

void PickingUpLuggageController::OnEndDrag(const PointerEvent& event) {
  isDragging_BGList = false;
  const float length = SwipeLength(event);
  // With a page 900 wide, a swipe must reach 300, or 450 in chapter 49. One of -320 then turns to
  // the next wall, and a shorter one slides back.
  const bool turns = std::abs(length) >= kPageWidth / (InChapter49() ? 2 : 3);
  TargetJudge(LastPosX + (turns ? std::copysign(page_step_, length) : 0));
}

float PickingUpLuggageController::SwipeLength(const PointerEvent& event) const {
  // Both points are converted to the game's own space, so the length is in the units the list is
  // placed in, not in screen pixels.
  return ScreenToLocal(node(), event.position).x - ScreenToLocal(node(), event.press_position).x;
}

void PickingUpLuggageController::TargetJudge(float target) {
  // Rounds to a whole wall, as a swipe or button may start in mid-glide. With a start of 0 and a
  // step of 1100, -1500 gives page 1 and so -1100; a target of 1100 gives page -1, which the clamp
  // brings back to 0.
  const float page = std::round((MaxSlideLength - target) / page_step_);
  TargetPosX = std::clamp(MaxSlideLength - page * page_step_, MinSlideLength, MaxSlideLength);
  UIL->SetActive(TargetPosX < MaxSlideLength);
  UIR->SetActive(TargetPosX > MinSlideLength);
  // Here the way on shows only at the last wall, where there is no arrow to the right.
  if (InChapter49()) Panle_Box->Find("Button_next")->SetActive(!UIR->active_self());
  isNeedMove_BGList = true;
}

// --- The box

void PickingUpLuggageController::RaiseBox(bool up) {
  box_TargetPosY = downY + (up ? kBoxTravel : 0);
  but_up->SetActive(!up);
  but_down->SetActive(up);
}

Ref<Node> PickingUpLuggageController::GetMinIconParent() const {
  // A cell is free when it has no child, so nothing else may be put under one.
  for (const Ref<Node>& cell : NeedAddGrids)
    if (cell->child_count() == 0) return cell;
  return {};
}

void PickingUpLuggageController::Pack(const Ref<Chapter8_DragItem>& item) {
  const Ref<Node> cell = GetMinIconParent();
  // Refused before anything is changed, so the thing stays in the room and can be dragged again.
  if (!cell) return ShowBoxIsFull(true);
  item->ProhibitedDrag();
  const Ref<Node> icon = Instantiate(item->InBoxShow_Pre, cell);
  icon->Get<Box_MinIcon>()->SetMinIconID(item->ID, item->InBoxShow_Sprite);
  // Kept by ID, so no two things in the room may share one: the second would take the first one's
  // entry.
  packed_[item->ID] = {item, icon};
  UpdateProgressBar();
}

void PickingUpLuggageController::NotifyRemoveMinIcon(int id) {
  if (!packed_.Contains(id)) return;
  // Destroyed now, not later, because the cell counts as taken while the icon is still its child.
  DestroyNow(packed_[id].icon);
  packed_[id].item->NotifyActiveDrag();
  packed_.Remove(id);
  UpdateProgressBar();
}

void PickingUpLuggageController::UpdateProgressBar() {
  ShowBoxIsFull(false);
  // Three things in twelve cells fill a quarter of the bar.
  Image_ProgressBar_lan->Get<Image>()->SetFill(static_cast<float>(packed_.count()) / NeedAddGrids.count());
}

void PickingUpLuggageController::ShowBoxIsFull(bool full) {
  Text_Tips->SetActive(full);
  Image_ProgressBar->SetActive(!full);
}

// --- The suitcase

void PickingUpLuggageController::But_NextStep() {
  Panel_PickLuggage->SetActive(false);
  ClickPlayerButton(1);
  CreatePictures();
  UpdateGoOnButton();
  Panel_PutInTheBox->SetActive(true);
}

void PickingUpLuggageController::CreatePictures() {
  for (const auto& [id, packed] : packed_) {
    const Ref<Node> picture = Instantiate(packed.item->PutInBoxShow_Pre, Panel_Box_tra);
    // The count is read before this picture is added: the third finds 2 and takes the point at
    // index 2. Past the last point, a picture stays where its template puts it.
    if (const int index = NeedPutINBoxItems.count(); AllSpawnPoints.HasIndex(index))
      picture->SetLocalPosition(AllSpawnPoints[index]->local_position());
    NeedPutINBoxItems[id] = picture->Get<BaggageItem>();
    NeedPutINBoxItems[id]->SetData(id, packed.item->CasePicture(), packed.item->CaseSize());
  }
}

// Both boxes are in the space of Panel_Box_tra and need no conversion. The whole picture must fit:
// in a case 600 wide centred on 0, one 200 wide fits at x = 150 but not at 250, where it reaches
// 350. An ID with no picture gives false.
bool PickingUpLuggageController::LiesInCase(int itemID) const {
  const auto box_of = [](const Ref<Node>& part) {
    return Rect::Around(part->local_position(), part->size());
  };
  const Ref<BaggageItem>* picture = NeedPutINBoxItems.Find(itemID);
  return picture && box_of(Panel_Box_tra->Find("Image_box")).Contains(box_of((*picture)->node()));
}

void PickingUpLuggageController::NotifyItemDragEnd(int itemID) {
  // Taken out first in any case, so that an ID is never listed twice and a picture dragged out of
  // the case stops counting.
  PutInBoxItems.Remove(itemID);
  if (LiesInCase(itemID)) PutInBoxItems.push_back(itemID);
  UpdateGoOnButton();
}

void PickingUpLuggageController::NotifyActiveItemAttachBut(int itemID, bool isActive) {
  // Opening one picture closes the one open before. That one is measured again, as its handle may
  // have changed its size, and resizing alone reports nothing.
  if (AttachButItemID != itemID && NeedPutINBoxItems.Contains(AttachButItemID)) {
    NeedPutINBoxItems[AttachButItemID]->ClearOperate();
    NotifyItemDragEnd(AttachButItemID);
  }
  // 0 stands for no open picture, so no thing may have it as its ID.
  AttachButItemID = isActive ? itemID : 0;
  if (!isActive) NotifyItemDragEnd(itemID);
}

void PickingUpLuggageController::NotifyRemoveItem(int itemID) {
  NeedPutINBoxItems.Remove(itemID);
  // Must look before the ID is taken off the list below. A picture deleted from inside the case
  // sends its thing back to the room.
  if (PutInBoxItems.Contains(itemID)) NotifyRemoveMinIcon(itemID);
  PutInBoxItems.Remove(itemID);
  UpdateGoOnButton();
}

// With nothing to put in the case, she may leave at once, and the line that says how to pack it goes.
void PickingUpLuggageController::UpdateGoOnButton() {
  but_GotoAirport->SetActive(PutInBoxItems.count() >= NeedPutINBoxItems.count());
  Panel_Box_tra->Find("Help")->SetActive(!NeedPutINBoxItems.empty());
}

void PickingUpLuggageController::ClickPlayerButton(int id) {
  // At first the last tab is 0, which SelectTab ignores. Tapping the open tab lowers and lifts it
  // again, so it ends where it was.
  SelectTab(std::exchange(LastPalyerID, id), false);
  SelectTab(id, true);
}

void PickingUpLuggageController::SelectTab(int id, bool selected) {
  if (!tabs_.HasIndex(id - 1)) return;
  const Ref<Node> tab = tabs_[id - 1];
  // The shift is relative to where the tab is, so each lift needs one lowering, or the tab would
  // creep away.
  Place(tab, 1, tab->anchored_position().y + (selected ? kTabLift : -kTabLift));
  tab_panels_[id - 1]->SetActive(selected);
}

void PickingUpLuggageController::Click_ButGotoAirportb() {
  if (!InChapter49()) SetActive(false);
  _endAction ? _endAction() : Game().NotifyOpenOnTheWay_Chapter8();
}

void PickingUpLuggageController::But_Share() { Get<PhotoTaker>()->TakeAndShare(); }

}  // namespace sixkeys
