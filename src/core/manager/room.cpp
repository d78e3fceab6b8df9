// What is chosen for the player's room, and its two files.
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/saves/save_file.h"

namespace sixkeys {
namespace {

// The first three are the values of type_in; kNone marks an empty choice.
constexpr int kAdd = 1, kRemove = 2, kSwap = 3, kNone = -1;

// A swap of 9 for 7 in {4, 7} leaves 4 and 9. Removal comes first: if both ids were the same,
// AddOnce would skip the piece and the removal would then lose it.
void Edit(List<int>& pieces, int edit, int piece, int replaced) {
  if (edit == kRemove) pieces.Remove(piece);
  if (edit == kSwap) pieces.Remove(replaced);
  if (edit == kAdd || edit == kSwap) AddOnce(pieces, piece);
}

}  // namespace

// Room and curtain take the value whatever type_in is. The bed is a single choice, so adding and
// swapping both overwrite it. Only the two lists use changeValue_in.
void GameManage::UpdateRoomChooseList(int type_in, DecorationType itemType_in, int roomValue_in,
                                      int changeValue_in) {
  using enum DecorationType;
  if (itemType_in == Deco_Room) RoomChooseList = roomValue_in;
  if (itemType_in == Deco_Curtain) CurtainRoomChooseList = roomValue_in;
  if (itemType_in == Deco_Bed && type_in >= kAdd && type_in <= kSwap)
    BedChooseList = type_in == kRemove ? kNone : roomValue_in;
  if (itemType_in == Deco_Cabinet) Edit(CabinetRoomChooseList, type_in, roomValue_in, changeValue_in);
  if (itemType_in == Deco_Sundries) Edit(ImpurityRoomChooseList, type_in, roomValue_in, changeValue_in);
}

// Clears the choices in memory only; the records and files stay as they are.
void GameManage::ResetRoomChooseList() {
  RoomChooseList = CurtainRoomChooseList = BedChooseList = kNone;
  CabinetRoomChooseList.clear();
  ImpurityRoomChooseList.clear();
}

// The fallback is spelled out because NewRoomData's own defaults are 0, not kNone.
void GameManage::LoadRoomChooseData() {
  const std::string path = GameDataController::GetSaveDataPath(SysDefine::RoomChooseDataName, false);
  gRoomChooseData = LoadRecord<NewRoomData>(path).value_or(NewRoomData{kNone, kNone});
}

void GameManage::LoadRoomOtherData() {
  const std::string path = GameDataController::GetSaveDataPath(SysDefine::RoomOtherDataName, false);
  gOtherData = LoadRecord<NewOtherData>(path).value_or(NewOtherData());
}

// Rebuilds both records from the current choices. Without a RoomEditor they stay as they were,
// since only it knows where pieces stand.
void GameManage::ChangeListToJsonStruct() {
  if (!RoomEditor::Current) return;
  gRoomChooseData = {RoomChooseList, CurtainRoomChooseList};
  // Cleared, not reset to null: SaveRoomData skips a null list, and the file would keep pieces
  // since removed.
  if (gOtherData.NewOtherDatas) gOtherData.NewOtherDatas->clear();
  const auto place = [this](DecorationType type, int value) {
    NewItemBaseData item{.type = static_cast<int>(type), .value = value};
    RoomEditor::Current->DescribePlacement(item);
    UpdateRoomOtherData(item);
  };
  if (BedChooseList != kNone) place(DecorationType::Deco_Bed, BedChooseList);
  for (const int cabinet : CabinetRoomChooseList) place(DecorationType::Deco_Cabinet, cabinet);
  for (const int sundry : ImpurityRoomChooseList) place(DecorationType::Deco_Sundries, sundry);
}

void GameManage::UpdateRoomOtherData(NewItemBaseData item) {
  if (!gOtherData.NewOtherDatas) gOtherData.NewOtherDatas.emplace();
  gOtherData.NewOtherDatas->push_back(item);
}

// With no editor open this writes the records as they stand.
void GameManage::SaveRoomData() {
  ChangeListToJsonStruct();
  SaveRecord(SysDefine::RoomChooseDataName, gRoomChooseData);
  if (gOtherData.NewOtherDatas) SaveRecord(SysDefine::RoomOtherDataName, gOtherData);
}

// The choices must go too, or the next SaveRoomData would build the deleted room again from them.
void GameManage::DeleteAllRoomData() {
  gRoomChooseData = {kNone, kNone};
  if (gOtherData.NewOtherDatas) gOtherData.NewOtherDatas->clear();
  ResetRoomChooseList();
  DeleteSaveFile(SysDefine::RoomChooseDataName);
  DeleteSaveFile(SysDefine::RoomOtherDataName);
}

}  // namespace sixkeys
