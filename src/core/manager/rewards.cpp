// Rewards, prizes and purchases: the rules of rules/granting.h, then the writes, then the completion.
#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/rules/granting.h"

namespace sixkeys {
namespace {

// Dereferenced without a check, so Instance must be set before a method here needs the tables.
const Tables& TheTables() { return *GameData_Def::Instance; }

// 0 for a prize that is not reported.
int PrizeEvent(NewItemType type, bool doubled) {
  switch (type) {
    case NewItemType::Petal:
      return doubled ? 410 : 401;
    case NewItemType::CardiacValue:
      return doubled ? 411 : 402;
    case NewItemType::Key:
      return doubled ? 412 : 403;
    case NewItemType::Home:
      return 404;
    case NewItemType::Apparel:
      return 405;
    case NewItemType::ItemPackage:
      return 406;
    case NewItemType::CardiacBoySkin:
      return 407;
    default:
      return 0;
  }
}

}  // namespace

// Chapters complete strictly in order: with comChapter at 3 only 4 is accepted. For 3 or 5 it
// returns false, writes nothing and doesn't run the callback.
bool GameManage::CompleteLevel(Action uploadDataCallback, int chpaterID) {
  if (chpaterID != ArchiveData.comChapter + 1) return false;
  ArchiveData.comChapter = chpaterID;
  SaveProgress(uploadDataCallback);
  return true;
}

// The callback is run here, not handed to SaveProgress, so that it also runs when nothing was
// granted and nothing is written.
void GameManage::CompleteLevelReceiveItems(Action uploadDataCallback, int chapterNum, bool isDouble) {
  Log("完成关卡领取奖励.关卡id：{}", chapterNum);
  if (GrantChapterReward(ArchiveData, _encryptedData, TheTables(), chapterNum, isDouble)) SaveProgress();
  uploadDataCallback();
}

void GameManage::CompleteLevelReceiveItemsEasterEggPopUp(Action uploadDataCallback, int id) {
  Log("完成彩蛋.彩蛋id：{}", id);
  if (GrantEasterEgg(ArchiveData, _encryptedData, TheTables(), id)) SaveProgress();
  uploadDataCallback();
}

// isDouble is a multiplier, and 2 selects the doubled events. A type without an event is not
// granted here; its callback still runs.
void GameManage::ReceiveItemData(Action uploadDataCallback, Item item, int isDouble) {
  const int event = PrizeEvent(item.Type, isDouble == 2);
  if (event == 0) return uploadDataCallback();
  BuriedPointFunc(event);
  ReceiveItemToLocal(uploadDataCallback, item, isDouble);
}

void GameManage::ReceiveItemToLocal(Action uploadDataCallback, Item item, int doubleNum) {
  // 1LL widens the product before AddToCount clamps it: 600,000,000 times 4 would overflow an int,
  // but the count ends at 999,999,999.
  if (item.Type == NewItemType::DogFood)
    AddToCount(GameDataController::PetServerInfo.dogFood, 1LL * item.Num * doubleNum);
  Grant(_encryptedData, TheTables(), item, doubleNum);
  SaveProgress(uploadDataCallback);
}

// One point for each chat stage: AddOnce records the stage, so a repeated call returns before the
// count changes.
void GameManage::ReceiveDialogueCardiacValue(int chatStage) {
  if (!AddOnce(ArchiveData.AlreadyReceivedDialogue, chatStage)) return;
  ++_encryptedData.CanUseCardiacValue;
  SaveProgress();
}

// Only the item's ID is passed on; the type is set here, whatever the caller's item says.
bool GameManage::UnlockHomeToLocal(Action uploadDataCallback, Item item) {
  return BuyItem(uploadDataCallback, {item.ID, NewItemType::Home});
}

bool GameManage::UnlockApparelToLocal(Action uploadDataCallback, Item item) {
  return BuyItem(uploadDataCallback, {item.ID, NewItemType::Apparel});
}

// done runs only after a purchase has been written; on false neither happens.
bool GameManage::BuyItem(Action done, Item item) {
  if (!Buy(_encryptedData, TheTables(), item)) return false;
  SaveProgress(done);
  return true;
}

// Both ways of paying end in settle, which runs one of the two actions. An advertisement may
// answer later; a currency is settled before this returns.
void GameManage::UnlockFanWai(Action uploadDataCallback, Action unlockFailure, int id, NewItemType unlockType,
                              int Num, const Ref<Node>& tran) {
  const Callback<bool> settle = Own([=, this](bool paid) {
    if (!paid) return unlockFailure();
    AddUnlockFanWai(id);
    SaveProgress(uploadDataCallback);
  });
  // Checked before payment, so a story already open costs neither a video nor currency.
  if (GameDataController::IsUnlockFanWai(id)) return unlockFailure();
  if (unlockType == NewItemType::AD) return RequestToOpenAd(settle, tran, ADSpaceType::ADSpace_FanWai);
  settle(Spend(_encryptedData, unlockType, Num));
}

// The callback runs only with isSave, which also writes the archive. AddToCount stops at 0: 5
// petals and a num of -8 leave 0.
void GameManage::ObtainPetal(Action callback, int num, bool isSave) {
  AddToCount(_encryptedData.PetalNum, num);
  isSave ? SaveProgress(callback) : SaveEncryptedDataToLocal();
}

int GameManage::ItemExchangePetals(Item item) { return PetalWorth(TheTables(), item); }
bool GameManage::WhetherItemAlreadyOwned(Item item) { return Owns(_encryptedData, TheTables(), item); }
int GameManage::GetLatestCardiacBoySkinID(Lead lead) {
  return LatestSkinIcon(_encryptedData, TheTables(), lead);
}

ItemShowInfo GameManage::GetItemShowInfo(Item item) {
  const ItemRow& row = TheTables().RowOf(item);
  return {row.Name, row.Desc, TheTables().GetItemIconInfo(row.ShowIconID).ShowIcon};
}

// Each item is written by its own claim, and the caller's action runs once, after the last.
void ClaimRewardHelper::ClaimRewards(Action uploadDataCallback, const List<NewItemSilhouette>& items) {
  for (const NewItemSilhouette& item : items) ClaimReward({}, item);
  uploadDataCallback();
}

// Goes straight to ReceiveItemToLocal, so no prize event is reported, unlike in ReceiveItemData.
void ClaimRewardHelper::ClaimReward(Action uploadDataCallback, NewItemSilhouette item, int isDouble) {
  Game().ReceiveItemToLocal(uploadDataCallback, item, isDouble);
}

}  // namespace sixkeys
