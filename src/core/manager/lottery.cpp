// The day's wheel, which the archive keeps, and its draws.
#include "core/config_data.h"
#include "core/game_manage.h"
#include "core/rules/wheel.h"

namespace sixkeys {
namespace {

const TurntableInfo& WheelRow(int id) { return GameData_Def::Instance->GetTurntableInfo(id); }

const TurntableExtractingItems& PoolsOf(const TurntableInfo& wheel) {
  return GameData_Def::Instance->TurntableExtractingItemInfo(wheel.Type);
}

bool IsPlayable(int id) { return CanBuildWheel(WheelRow(id), PoolsOf(WheelRow(id))); }

}  // namespace

List<NewItemSilhouette> GameManage::RebuildWheel(int id) {
  ArchiveData.LastRefreshLotteryItems = ConfigData::GetCurTime();
  ArchiveData.LotteryItems = BuildWheel(WheelRow(id), PoolsOf(WheelRow(id)), Random());
  GameSaveArchiveData();
  List<Item> shown = PrizesOf(ArchiveData.LotteryItems);
  for (Item& prize : shown)
    if (!IsCurrency(prize.Type) && prize.ID != 0) prize.Num = 1;
  return shown;
}

List<NewItemSilhouette> GameManage::GetLotteryNeedShowItems(int id) {
  const bool stale = ConfigData::GetCurTime() > ArchiveData.LastRefreshLotteryItems.value_or("");
  return stale || ArchiveData.LotteryItems.empty() ? RebuildWheel(id) : PrizesOf(ArchiveData.LotteryItems);
}

void GameManage::StartLottery(int type, Callback<int> LotteryCallback, int ID) {
  Log("抽奖开始 抽奖类型 = {}", type);
  if (!IsPlayable(ID) || !TakeDraw(ArchiveData, _encryptedData, WheelRow(ID), static_cast<DrawKind>(type),
                                   ConfigData::GetCurTime()))
    return LotteryCallback(-1);
  // A wheel from yesterday stays: it is the one that the player is looking at.
  if (ArchiveData.LotteryItems.empty()) RebuildWheel(ID);
  SaveProgress();
  LotteryCallback(WinningCell(ArchiveData.LotteryItems, Random().Float(0, 1)));
}

void GameManage::RefreshTheTurntable(Callback<List<Item>> callback, const Ref<Node>& requestTrans) {
  if (!IsPlayable(0)) return callback({});
  const Callback<bool> refresh =
      Own([=, this](bool paid) { callback(paid ? RebuildWheel(0) : List<Item>()); });
  const bool has_petal = _encryptedData.PetalNum > 0;
  if (has_petal) UpdatePetalNum(_encryptedData.PetalNum - 1);
  refresh(has_petal);
  RequestToOpenAd(refresh, requestTrans, ADSpaceType::ADSpace_LotteryInterface);
}

void GameManage::SaveLotteryDataToLocal(Item item) {
  RememberPrize(ArchiveData, item, ConfigData::GetCurTimeShow());
  GameSaveArchiveData();
}

bool GameManage::DetectFreeTurntableLottery(const TurntableInfo& turntableInfo) {
  return HasFreeDraw(ArchiveData, turntableInfo.ID == 0 ? WheelRow(0) : turntableInfo,
                     ConfigData::GetCurTime());
}

}  // namespace sixkeys
