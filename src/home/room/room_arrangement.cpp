/*
 * Runs one room editor for two kinds of visit, the story's and the one from the home page, told
 * apart by isIndependentEntrance. Furniture passes between the stage and the player's records:
 * DescribePlacement fills in a saved item from the stage, and InitRooms rebuilds the stage from
 * saved items. ButtonNext saves, takes a snapshot and shows it in Pop_ups, from where Pop_upsNext
 * leads home, to the messages or on through the story.
 */
#include "home/room/room_arrangement.h"

#include "core/game_manage.h"
#include "core/screens/interface_controller.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "home/popup_cards.h"
#include "story/photos/photo_taker.h"

namespace sixkeys {

using enum DecorationType;

COMPONENT(RoomArrangement, Component);

void RoomArrangement::OnCreated() {
  Instance = this;
  Current = this;
  stage->on_change.Add(Own(&RoomArrangement::MarkPlacedIcons));
  Game().on_new_game.Add(Own([this] { StateReset(true); }));
}

// A new piece is put where the player sees all of it.
void RoomArrangement::Lint() const {
  for (const DecorationInfo& piece : AllDecoration)
    if (const float overhang = stage->OverhangAtFirst(piece); overhang > 0)
      ReportError(fmt::format("{} first stands {:.0f} beyond the floor", piece.picture.name(), overhang));
}

void RoomArrangement::OnEnabled() {
  const bool in_story = !Game().isIndependentEntrance;
  Button_Tips->SetActive(in_story);
  Button_back->SetActive(in_story);
  if (!in_story) Image_guide_Next->SetActive(false);
  ShowMessageState();
  // Does nothing on the first showing, since OnStarted has yet to build the lists; later it adds
  // what the player gained meanwhile.
  UpdateShowNewItem();
  UpdateShowPetal();
  Toggle_Room->SetOn(true);
  Game().BuriedPointFunc(107);
}

void RoomArrangement::OnStarted() {
  ChooseArrType(0);
  // The lists come before the room, because a change on the stage marks icons that must already
  // exist.
  InitShowMin_Pre();
  InitRooms();
  UpdateNewPopUp();
}

void RoomArrangement::OnUpdate() {
  if (KeyWentDown("l")) InitRooms();
}

const DecorationInfo* RoomArrangement::FindItemInfo(int id, DecorationType type) const {
  for (const DecorationInfo& piece : AllDecoration)
    if (piece.ID == id && piece.Type == type) return &piece;
  return nullptr;
}

// --- Chapter 1's messages

void RoomArrangement::StateReset(bool reset) {
  isNeedReadingNews = true;
  ShowMessageState();
  Image_guide_Next->SetActive(false);
  if (!reset) return;
  isBackChooseRoom = false;
  Pop_ups->SetActive(false);
  stage->Empty();
  // A new game can begin before OnStarted, which then builds the lists itself.
  if (IsUpdateShowNewItem) InitShowMin_Pre();
}

void RoomArrangement::ShowMessageState() {
  Button_Tips->Get<Animator>()->SetBool("isPlayTipsAnim", isNeedReadingNews);
  Image_guide_MessageTips->SetActive(false);
}

void RoomArrangement::ClickMessageBut() {
  Game().EnterMessageUI();
  SetActive(false);
}

// Back from the messages, nothing holds her in the room: a hint shows the way on, until she takes it.
void RoomArrangement::InformationReviewCompleted() {
  SetActive(true);
  isNeedReadingNews = false;
  ShowMessageState();
  Image_guide_Next->SetActive(!Game().isIndependentEntrance);
}

void RoomArrangement::ButtonBack() {
  Log("返回上一步");
  isBackChooseRoom = true;
}

// --- Saving, restoring and clearing

void RoomArrangement::DescribePlacement(NewItemBaseData& item) {
  const Ref<Node> piece = stage->getPlacedObjectForTypeAndValue(DecorationType{item.type}, item.value);
  // A piece that is not on the stage leaves the item as it was.
  if (!piece) return;
  item.itemlayer = piece->sibling_index();
  item.itempos = {piece->local_position().x, piece->local_position().y, 0};
  item.Dir = piece->Get<ItemDrag>()->curDirection;
}

void RoomArrangement::InitRooms() {
  // Copies, taken before the reset and the emptying below, so neither can remove what is about to
  // be restored.
  const NewRoomData room = Game().gRoomChooseData;
  List<NewItemBaseData> pieces = Game().gOtherData.NewOtherDatas.value_or(List<NewItemBaseData>());
  // Lowest sibling index first, so layers saved as 4, 0, 2 go back as 0, 2, 4 and overlap as
  // before.
  std::ranges::sort(pieces, {}, &NewItemBaseData::itemlayer);

  Game().ResetRoomChooseList();
  stage->Empty();
  ChooseVal(Deco_Room, room.value_room);
  ChooseVal(Deco_Curtain, room.value_Curtain);
  for (const NewItemBaseData& saved : pieces) {
    const DecorationInfo* piece = FindItemInfo(saved.value, DecorationType{saved.type});
    // Skips saved pieces that AllDecoration does not have, and types before Deco_Bed; the room and
    // curtain were chosen from their own record above.
    if (piece && piece->Type >= Deco_Bed) stage->Restore(*piece, saved);
  }
}

void RoomArrangement::Click_But_Clear() {
  const Action ClearRoom = Own([this] {
    stage->Empty();
    Game().DeleteAllRoomData();
  });
  InterfaceController::_instance->OpenConfirmTipsInterface("确认清空当前家具吗？", ClearRoom);
}

void RoomArrangement::SaveRoomData() {
  stage->ConfirmIime();
  Game().SaveRoomData();
  Game().GoHomeFrom(node());
}

// --- The snapshot

void RoomArrangement::ButtonNext() {
  Image_guide_Next->SetActive(false);
  stage->ConfirmIime();
  Game().SaveRoomData();
  Get<PhotoTaker>()->Take(Own(&RoomArrangement::ShowSnapshot));
}

void RoomArrangement::ShowSnapshot(Picture snapshot) {
  // An empty snapshot leaves the earlier file alone, yet the card still opens.
  if (snapshot) WritePngInBackground(TheDevice().DataFolder() + "/myRoomIcon.png", snapshot.Read(), {});
  myRoomIcon->picture = snapshot;
  OpenCard(Pop_ups);
}

void RoomArrangement::Pop_upsNext() {
  Pop_ups->SetActive(false);
  if (Game().isIndependentEntrance) return Game().GoHomeFrom(node());
  // Only InformationReviewCompleted clears isNeedReadingNews, so until the messages are read this
  // points her to them instead of going on.
  if (isNeedReadingNews) return Image_guide_MessageTips->SetActive(true);
  Game().EnterGuoDuUI();
  SetActive(false);
}

void RoomArrangement::Pop_upsShare() { Get<PhotoTaker>()->Share(); }

}  // namespace sixkeys
