// Giving affection, and opening routes.
#include "core/rules/affection.h"

#include "core/game_manage.h"

namespace sixkeys {

int GameManage::GetObtainCardiacValue() { return TotalAffection(ArchiveData, _encryptedData); }
int GameManage::GetMaxCardiacCharacter() { return FavouriteLead(ArchiveData, Random()); }

bool GameManage::ChangeCardiacValue(int ID, int Num) {
  if (!MoveAffection(ArchiveData, _encryptedData, ID, Num)) return false;
  SaveProgress();
  return true;
}

void GameManage::UpdatePlayerCardiacValueToLocal(Action uploadDataCallback, Map<int, int> cardiacData,
                                                 int canUseCardiacValue) {
  // Order does not count: {1: 5, 2: 3} against {2: 3, 1: 5} is no change, so nothing is written
  // and canUseCardiacValue is not looked at.
  if (std::ranges::is_permutation(cardiacData, ArchiveData.CardiacData)) return uploadDataCallback();
  ArchiveData.CardiacData = std::move(cardiacData);
  _encryptedData.CanUseCardiacValue = canUseCardiacValue;
  SaveProgress(uploadDataCallback);
}

// Leaves the unspent pool alone, so the archive is the only record saved here.
void GameManage::UpdateAddABitCardiacValue(Map<int, int> CardiacData) {
  ArchiveData.CardiacData = std::move(CardiacData);
  GameSaveArchiveData();
}

BranchUnlockInfo GameManage::GetBranchUnlockInfo(int id) {
  // A slot settled just now is saved at once, so that the random pick holds for later calls. The
  // dereference below relies on the slot existing by then.
  if (SettleRouteSlot(ArchiveData, id, Random())) GameSaveArchiveData();
  return *FindRouteSlot(ArchiveData, id);
}

bool GameManage::UnlockBranchPlot(Action uploadDataCallback, int id, Lead type) {
  Log("解锁分支剧情 分支剧情id:{}***解锁角色 type: {}", id, NameOf(type));
  // A refused purchase leaves here, before the save, the callback and the analytics event.
  if (!BuyRoute(ArchiveData, _encryptedData, id, type, Random())) return false;
  SaveProgress(uploadDataCallback);
  if (type == Lead::CardiacValue_DaYao) BuriedPointFunc(312);
  if (type == Lead::CardiacValue_DaBai) BuriedPointFunc(313);
  if (type == Lead::CardiacValue_ZhuoZong) BuriedPointFunc(314);
  return true;
}

}  // namespace sixkeys
