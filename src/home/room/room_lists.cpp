// The room editor's tabs of furniture, and the exchange of petals for more.
#include "core/game_manage.h"
#include "home/popup_cards.h"
#include "home/room/room_arrangement.h"
#include "story/tools/stored_flags.h"

namespace sixkeys {
namespace {

// Index of the sale list in tab_lists. Furniture icons use their HomeType as the index, so those
// types must stay below 5.
constexpr int kNewestTab = 5;
// This is the stored key itself: another spelling would show the notice again to players who have
// seen it.
constexpr char kNoticeSeen[] = "NewFurnitureVresions";

const ItemHomeInfo& HomeRow(int item_id) { return GameData_Def::Instance->GetHomeInfo(item_id); }

}  // namespace

void RoomArrangement::ChooseArrType(int arrType) {
  for (int tab = 0; tab < tab_lists.count(); ++tab) tab_lists[tab]->SetActive(tab == arrType);
}

void RoomArrangement::ChooseVal(DecorationType type, int val) {
  Log("选择的值{}", val);
  // `val` is a decoration id, not an item id; a pair that matches no piece places nothing.
  if (const DecorationInfo* piece = FindItemInfo(val, type)) stage->Place(*piece);
}

// --- What she may place

void RoomArrangement::InitShowMin_Pre() {
  for (const Ref<ScrollView>& list : tab_lists) list->content->DestroyChildren();
  icons_.clear();
  _newestHomeItems.clear();

  // Raised before the call, which returns at once without it. The placeable icons must also be in
  // icons_ before the loop, which puts on sale only priced pieces that have none.
  IsUpdateShowNewItem = true;
  UpdateShowNewItem();
  for (const DecorationInfo& piece : AllDecoration) {
    const ItemHomeInfo& row = GameData_Def::Instance->GetHomeInfo(piece.ID, piece.Type);
    if (!icons_.Contains(row.ID) && row.PetalValue > 0) InitShowMin_Pre_Newest(row.ID);
  }
}

void RoomArrangement::UpdateShowNewItem() {
  if (!IsUpdateShowNewItem) return;
  const List<int> listed = ListedFurniture(AllDecoration, *GameData_Def::Instance, Game().EncryptedData());
  // Each icon goes to the front of its tab, so the list is walked backwards: 9, 7, 3 is created as
  // 3, 7, 9 and reads 9, 7, 3.
  std::for_each(listed.rbegin(), listed.rend(), [this](int id) { AddItemInShow(id); });
}

void RoomArrangement::AddItemInShow(int id) {
  if (icons_.Contains(id)) return;
  const ItemHomeInfo& row = HomeRow(id);
  const Ref<Node> icon = icons_[id] = CreateIcon(MinDecoration_Pre, row, static_cast<int>(row.HomeType));
  icon->Get<Button>()->on_click.Add(
      Own([this, type = row.HomeType, val = row.HomeID] { ChooseVal(type, val); }));
  if (const Ref<Node>* marker = _newestHomeItems.Find(id)) Destroy(*marker);
  _newestHomeItems.Remove(id);
  // During a rebuild the sale is still empty here, so this shows sold_out until the first piece on
  // sale hides it again.
  sold_out->SetActive(_newestHomeItems.empty());
}

// At the front of its tab.
Ref<Node> RoomArrangement::CreateIcon(const Template& icon, const ItemHomeInfo& row, int tab) {
  const Ref<Node> made = Instantiate(icon, tab_lists[tab]->content);
  made->Find<Image>("Icon")->picture = GameData_Def::Instance->GetItemIconInfo(row.ShowIconID).ShowIcon;
  made->Find<Text>("Label")->SetText(row.Name);
  made->SendToBack();
  return made;
}

void RoomArrangement::MarkPlacedIcons() {
  // icons_ is keyed by item id, while the stage asks for type and decoration id.
  for (const auto& [id, icon] : icons_)
    icon->Find("Placed")->SetActive(stage->Shows(HomeRow(id).HomeType, HomeRow(id).HomeID));
}

// --- What is on sale

void RoomArrangement::OpenNewest() {
  Toggle_Room->group->SwitchAllOff();
  ChooseArrType(kNewestTab);
}

void RoomArrangement::InitShowMin_Pre_Newest(int id) {
  const ItemHomeInfo& row = HomeRow(id);
  const Ref<Node> marker = _newestHomeItems[id] = CreateIcon(_newest_Item_Pre, row, kNewestTab);
  marker->Find<Text>("Price/Text")->SetText(std::to_string(row.PetalValue));
  marker->Get<Button>()->on_click.Add(Own([this, id] { Click_But_Newest(id); }));
  sold_out->SetActive(false);
}

void RoomArrangement::Click_But_Newest(int id) {
  const Callback<int> bought = Own([this] {
    Log("兑换成功!!!");
    // Moves the piece from the sale to its tab, provided the purchase is already in the player's
    // records.
    UpdateShowNewItem();
    UpdateShowPetal();
  });
  const Callback<int> refused = Own([this] {
    Log("兑换失败!!!");
    Game().OpenInsufficientInterface(1, node());
  });
  Game().OpenExchangeInterface({id, NewItemType::Home, 1}, bought, refused, node()->parent());
}

void RoomArrangement::UpdateShowPetal() {
  _image_Petal->Find<Text>("Num")->SetText(fmt::format("剩余花瓣：{}", Game().EncryptedData().PetalNum));
}

void RoomArrangement::UpdateNewPopUp() {
  if (GameTools::GetPreference(kNoticeSeen) == 1) return;
  // Recorded on opening rather than closing, so leaving the room with the notice still open does
  // not bring it back.
  GameTools::SetPreference(kNoticeSeen, 1);
  OpenCard(_popUpTraNew);
}

void RoomArrangement::CloseNewPopUp() { CloseCard(_popUpTraNew); }

}  // namespace sixkeys
