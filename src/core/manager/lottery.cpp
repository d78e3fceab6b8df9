// The day's wheel, which the archive keeps, and its draws.
#include <algorithm>

#include "core/config_data.h"
#include "core/game_manage.h"
#include "core/rules/daily.h"
#include "core/rules/wheel.h"

namespace sixkeys {
namespace {

const TurntableInfo& WheelRow(int id) { return GameData_Def::Instance->GetTurntableInfo(id); }

const TurntableExtractingItems& PoolsOf(const TurntableInfo& wheel) {
  return GameData_Def::Instance->TurntableExtractingItemInfo(wheel.Type);
}

bool IsPlayable(int id) { return CanBuildWheel(WheelRow(id), PoolsOf(WheelRow(id))); }

// A kept wheel of another size than the table's, as an edited archive or an update of the table leaves, has
// cells that the screen cannot show or cells that it shows empty.
bool Fits(const WheelCells& kept, int id) { return kept.count() == WheelRow(id).Items.count(); }

// What a newly built wheel shows, and pays: one of each thing that is not a currency.
List<NewItemSilhouette> ShownPrizes(const WheelCells& cells) {
  List<NewItemSilhouette> shown = PrizesOf(cells);
  for (NewItemSilhouette& prize : shown)
    if (!IsCurrency(prize.Type) && prize.ID != 0) prize.Num = 1;
  return shown;
}

}  // namespace

List<NewItemSilhouette> GameManage::RebuildWheel(int id) {
  ArchiveData.LastRefreshLotteryItems = ConfigData::GetCurTime();
  ArchiveData.LotteryItems = BuildWheel(WheelRow(id), PoolsOf(WheelRow(id)), Random());
  GameSaveArchiveData();
  return ShownPrizes(ArchiveData.LotteryItems);
}

List<NewItemSilhouette> GameManage::GetLotteryNeedShowItems(int id) {
  const bool stale = IsNewDay(ArchiveData.LastRefreshLotteryItems.value_or(""), ConfigData::GetCurTime());
  return stale || !Fits(ArchiveData.LotteryItems, id) ? RebuildWheel(id) : PrizesOf(ArchiveData.LotteryItems);
}

void GameManage::StartLottery(int type, Callback<int> LotteryCallback, int ID) {
  Log("抽奖开始 抽奖类型 = {}", type);
  if (!IsPlayable(ID) || !TakeDraw(ArchiveData, _encryptedData, WheelRow(ID), static_cast<DrawKind>(type),
                                   ConfigData::GetCurTime()))
    return LotteryCallback(-1);
  // A wheel from yesterday stays: it is the one that the player is looking at.
  if (!Fits(ArchiveData.LotteryItems, ID)) RebuildWheel(ID);
  // The prize is recorded with the draw that paid for it, so that closing the game while the wheel turns or
  // before the prize is collected loses neither.
  const int cell = WinningCell(ArchiveData.LotteryItems, Random().Float(0, 1));
  const Item prize = ShownPrizes(ArchiveData.LotteryItems)[cell];
  ArchiveData.UnclaimedLotteryPrizes.push_back(prize);
  SaveLotteryDataToLocal(prize);
  LotteryCallback(cell);
}

void GameManage::SaveLotteryDataToLocal(Item item) {
  RememberPrize(ArchiveData, item, ConfigData::GetCurTimeShow());
  SaveProgress();
}

void GameManage::ReceiveLotteryPrize(Action uploadDataCallback, Item prize) {
  // The card may show a count that the wheel's table set otherwise; the thing itself is what is owed.
  List<Item>& owed = ArchiveData.UnclaimedLotteryPrizes;
  const auto same = [&](const Item& each) { return each.ID == prize.ID && each.Type == prize.Type; };
  if (const auto found = std::ranges::find_if(owed, same); found != owed.end()) owed.erase(found);
  ReceiveItemData(std::move(uploadDataCallback), prize, 1);
  // Also when the prize pays nothing.
  GameSaveArchiveData();
}

void GameManage::RefreshTheTurntable(Callback<List<Item>> callback, const Ref<Node>& requestTrans) {
  if (!IsPlayable(0)) return callback({});
  const Callback<bool> refresh =
      Own([=, this](bool paid) { callback(paid ? RebuildWheel(0) : List<Item>()); });
  // The new set is written before the purse that paid for it, as with every purchase: a game killed between
  // the two writes has then given it for nothing, not taken the petal for nothing.
  if (const int petals = _encryptedData.PetalNum; petals > 0) {
    const List<Item> shown = RebuildWheel(0);
    UpdatePetalNum(petals - 1);
    callback(shown);
  } else {
    callback({});
  }
  RequestToOpenAd(refresh, requestTrans, ADSpaceType::ADSpace_LotteryInterface);
}

bool GameManage::DetectFreeTurntableLottery(const TurntableInfo& turntableInfo) {
  return HasFreeDraw(ArchiveData, turntableInfo.ID == 0 ? WheelRow(0) : turntableInfo,
                     ConfigData::GetCurTime());
}

}  // namespace sixkeys
