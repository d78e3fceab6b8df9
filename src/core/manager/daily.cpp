// Timed chats, feed tiers, the check-in, read mail and the advertisement activity's count.
#include "core/rules/daily.h"

#include "core/config_data.h"
#include "core/game_manage.h"
#include "core/rules/granting.h"

namespace sixkeys {

void GameManage::AddGetChatContentID(std::string time, int id) {
  if (IsGetChatContentID(id)) return;
  ArchiveData.GetChatContentIDs = {{id, std::move(time)}};
  GameSaveArchiveData();
}

// The first reading counts: a repeated id returns before the write, so it neither changes the
// stored time nor saves the archive again.
void GameManage::AddReadChatContentID(std::string time, int id) {
  if (IsReadChatContentID(id)) return;
  ArchiveData.ReadChatContentIDs[id] = std::move(time);
  GameSaveArchiveData();
}

bool GameManage::IsGetChatContentID(int id) const { return ArchiveData.GetChatContentIDs.Contains(id); }
bool GameManage::IsReadChatContentID(int id) const { return ArchiveData.ReadChatContentIDs.Contains(id); }

// The records map a chat's id to its time, so this goes through HasChatOn, whereas the id checks
// are plain key lookups.
bool GameManage::IsGetChatContentTime(const std::string& time) const {
  return HasChatOn(ArchiveData.GetChatContentIDs, time);
}

bool GameManage::IsReadChatContentTime(const std::string& time) const {
  return HasChatOn(ArchiveData.ReadChatContentIDs, time);
}

int GameManage::GetTimeRandomGetChat(const std::string& time, const List<int>& chatIDs) const {
  return FirstChatOn(ArchiveData.GetChatContentIDs, time, chatIDs, ConfigData::GetCurTime());
}

int GameManage::GetTimeRandomChat(const std::string& time, const List<int>& chatIDs) const {
  return FirstChatOn(ArchiveData.ReadChatContentIDs, time, chatIDs, ConfigData::GetCurTime());
}

// The stored number is the Max of the tier last paid for. A character without an entry counts as
// 0, and looking does not add one.
int GameManage::GetFriendCircleUnlockValue(CharacterType type) const {
  const int* unlocked = ArchiveData.FriendCircleUnlockData.Find(type);
  return unlocked ? *unlocked : 0;
}

// Petals and advertisements both end in settle, so the tier is recorded in one place and only
// after payment. When no tier is left, the callback gets false and nothing is charged.
void GameManage::UnlockFriendCircle(CharacterType type, Callback<bool> callback,
                                    const Ref<Node>& requestTrans, int unlockType) {
  const auto tier = NextFeedTier(ArchiveData, GameData_Def::Instance->GetFriendCircleUnlockInfo(type));
  if (!tier) return callback(false);
  // The tier is captured by value because an advertisement may report back after this method has
  // returned. The new value is stored before the callback runs, so a screen that redraws from it
  // reads the unlocked tier.
  const Callback<bool> settle = Own([=, this](bool paid) {
    if (paid) {
      ArchiveData.FriendCircleUnlockData[type] = tier->Max;
      SaveProgress();
    }
    callback(paid);
  });
  if (unlockType == kUnlockByAdvertisement)
    return RequestToOpenAd(settle, requestTrans, ADSpaceType::ADSpace_CircleOfFriends);
  // Any other unlockType pays with petals; a refused Spend reaches the callback as false.
  settle(Spend(_encryptedData, NewItemType::Petal, tier->ConsumptionPetalNum));
}

// A doubled check-in passes twice Num, so 5 becomes 10. If CheckIn refuses, nothing is saved here
// and uploadDataCallback is not called.
bool GameManage::UpdateDailyCheckInDataToLocal(Action uploadDataCallback, int Num, bool isDouble) {
  if (!CheckIn(ArchiveData, _encryptedData, isDouble ? 2 * Num : Num, ConfigData::GetCurTime())) return false;
  SaveProgress(uploadDataCallback);
  return true;
}

void GameManage::SetMailboxReadInfo(int id, std::optional<DateTime> updatedAt) {
  MarkMailRead(ArchiveData, id, updatedAt);
  GameSaveArchiveData();
}

bool GameManage::GetMailboxReadInfoByID(int id, std::optional<DateTime> updatedAt) const {
  return IsMailRead(ArchiveData, id, updatedAt);
}

// Storing today together with the zero makes later calls on the same day leave the count alone.
void GameManage::UpdateTuiAUseNumAccordingToTime() {
  if (const std::string today = ConfigData::GetCurTimeShow(); IsNewDay(ArchiveData.OpenTuiATime, today))
    SaveTuiaData(0, today);
}

// useNum is the new total, not an amount to add. The time is what the daily reset compares with
// today.
void GameManage::SaveTuiaData(int useNum, std::string time) {
  ArchiveData.UseTuiANum = useNum;
  ArchiveData.OpenTuiATime = std::move(time);
  GameSaveArchiveData();
}

}  // namespace sixkeys
