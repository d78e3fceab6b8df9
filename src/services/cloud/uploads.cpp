// Mirrors the player's records into the fields of the backend's user, and migrates users of older versions.
#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/tables.h"
#include "services/cloud/cloud_client.h"

namespace sixkeys {
namespace {

// Contacts are numbered from 1 to this.
constexpr int kFeedContacts = 6;
constexpr char kBranchesLog[] = "更新解锁分支信息!!!";

// A reference to the live user: what is set here goes out with the next save, whichever method
// starts it.
CloudObject& User() { return Backend().CurrentUser(); }

// The local record's value, for the fields that the backend keeps as they are.
Value LocalValue(std::string_view field) {
  const Value purse = ToValue(Game().EncryptedData());
  // The one field whose name differs between the server and the local record.
  if (field == "UseCardiacValue") return purse["CanUseCardiacValue"];
  // The archive has stale copies of some of the currency record's fields.
  return purse.Find(field) ? purse[field] : ToValue(Game().ArchiveData)[field];
}

// For each branch point, the lead whose route was bought first (0) or second (1); 0 for none.
Value BoughtRoutes(int order) {
  List<int> leads;
  // The position in the list is the branch point. For purchases of {1, 0}, order 0 gives 1 and
  // order 1 gives 0. A point with fewer purchases has no such index, so that is tested before
  // reading.
  for (const BranchUnlockInfo& slot : Game().ArchiveData.BranchUnlockData)
    leads.push_back(slot.UnlockCharacters.HasIndex(order) ? static_cast<int>(slot.UnlockCharacters[order])
                                                          : 0);
  return ToValue(leads);
}

void ApplyHomes(const List<int>& homes) {
  User().fields.Set("HomeList", ToValue(homes));
  // A copy of the whole record with only the homes replaced, so that handing it back at the end
  // keeps the other fields.
  IndependentSaveData owned = Game().IndependentData;
  owned.HomeList = homes;
  Game().UpdateHomeList(homes);
  Game().SaveEncryptedDataToLocal();
  Game().ServerUpdateLocalData_IndependentData(owned);
}

// Beside those that she owns already. Says whether any was new.
bool GrantFreeHomes() {
  // Two chapter counts must agree: this one is from the local archive, while GetFreeHome reads the
  // one in the user's fields. If either is below 1, no home is added.
  if (Game().ArchiveData.comChapter <= 0) return false;
  List<int> homes = Game().GetHomeList();
  bool added = false;
  // The |= calls AddOnce for every home; a short-circuiting || would stop adding after the first
  // new one.
  for (const int home : CloudClient::GetFreeHome(User())) added |= AddOnce(homes, home);
  // Runs even if no home was new, so the user's field and the local records end up with the same
  // list.
  ApplyHomes(homes);
  return added;
}

// The first version kept no list of the chat stages that had paid: it is one for each point.
void MarkPaidChatStages() {
  List<int> stages;
  // With 3 points this marks stages 1, 2 and 3; with 0 points the list stays empty.
  for (int stage = 1; stage <= Game().GetObtainCardiacValue(); ++stage) stages.push_back(stage);
  User().fields.Set("AlreadyReceivedDialogue", ToValue(stages));
  Game().ArchiveData.AlreadyReceivedDialogue = stages;
  // The next step reads the archive back from its file.
  Game().GameSaveArchiveData();
  Game().ServerUpdateLocalData(Game().ArchiveData);
}

}  // namespace

// Sends the user as it stands. Each upload ends here, and both the offline dialog and the retry
// after a failure come back to this same method. The fields changed so far stay set on the user,
// so a repeat needs no arguments and also carries changes made in the meantime.
void CloudClient::CommonSaveUserData() {
  const Action again = Own(&CloudClient::CommonSaveUserData);
  Game().OpenWait_LoadingUI();
  if (!Game().CheckTheNetwork()) return Game().NoNetworkOperation(again);
  Backend().Save(User(), Own([=, this](const CloudAnswer& answer) {
                   if (!answer.error.empty()) {
                     LogError("{}: 保存数据失败，重试... Packages", answer.error);
                     Game().RetryLater(again);
                   }
                   // Closed on failure too, because the retry opens the spinner again itself.
                   Game().CloseWait_LoadingUI();
                   if (!answer.error.empty()) return;
                   Log("保存数据成功... Packages");
                   // The member is emptied before the action runs. The action may start another
                   // upload, whose own action would be lost if the clearing came afterwards.
                   std::exchange(UploadDataCallback, {})();
                 }));
}

void CloudClient::Upload(Action action, const List<std::string_view>& local_fields,
                         const Map<std::string, Value>& given) {
  // An upload without an action leaves a waiting one in place, to run after this save; a new
  // action takes the place of the old one.
  if (action) UploadDataCallback = action;
  for (const std::string_view field : local_fields) User().fields.Set(field, LocalValue(field));
  // The given values are set last, so they win if a field is named in both lists.
  for (const auto& [field, value] : given) User().fields.Set(field, value);
  CommonSaveUserData();
}

void CloudClient::StartNewGameToServer() {
  Upload({}, {}, {{"comChapter", 0}, {"UseCardiacValue", 0}, {"CardiacData", ToValue(List<int>{0, 0, 0})}});
}

void CloudClient::UpdateComChapterToServer(Action action, int chapter) {
  Upload(action, {}, {{"comChapter", chapter}});
}

bool CloudClient::UpdateCardiacValueToServer(Action action, int useCardiacValue, int changeValue) {
  // The change may be negative: with 5 points on the user and a change of -2, only 3 is accepted.
  // A result below 0 is refused even if the sum is right. The points compared are those in the
  // user object on the device; no request is made for them.
  if (useCardiacValue < 0 || useCardiacValue != User().Int("UseCardiacValue") + changeValue) return false;
  Upload(action, {}, {{"UseCardiacValue", useCardiacValue}});
  return true;
}

bool CloudClient::UpdateReceiveDialogueCardiacValueToServer(int useCardiacValue, const List<int>& stages) {
  // A chat stage pays exactly one point, so with 4 points on the user only 5 is accepted. The
  // points and the paid stages go in one save, which keeps them in step.
  if (useCardiacValue != User().Int("UseCardiacValue") + 1) return false;
  Upload({}, {}, {{"UseCardiacValue", useCardiacValue}, {"AlreadyReceivedDialogue", ToValue(stages)}});
  return true;
}

void CloudClient::UpdateCardiacValueAddABitsToServer(Action action, int useCardiacValue,
                                                     const Map<int, int>& CardiacData) {
  Log("心动值加点 上传服务器！！！");
  List<int> affection;
  // Only the points are sent. The server's list has no keys, so each lead is known by the position
  // that the map's order gives.
  for (const auto& [lead, points] : CardiacData) affection.push_back(points);
  Upload(action, {}, {{"UseCardiacValue", useCardiacValue}, {"CardiacData", ToValue(affection)}});
}

void CloudClient::UpdateDataToServer(Action action, bool isSaveArchiveData, bool isSaveIndependentData) {
  Log("更新数据到服务器上!!!");
  // With both flags false no field is refreshed, yet the save still goes out and the action still
  // runs.
  List<std::string_view> fields;
  if (isSaveArchiveData)
    fields = {"KeyNum",         "PetalNum",         "UseCardiacValue", "AlreadyReceivedDialogue",
              "ReceivedLevels", "ReceivedEasterEgg"};
  if (isSaveIndependentData) fields.insert(fields.end(), {"HomeList", "ApparelList", "CardiacBoySkinList"});
  Upload(action, fields);
}

void CloudClient::UpdateTurntableLotteryDataToServer(Action action, const GameSaveData& archiveData) {
  // The draw counters come from the archive passed in, which need not be the current one, while
  // PetalNum is read from the local records.
  const Value archive = ToValue(archiveData);
  Map<std::string, Value> draws = {{"LastFreeDrawTimes", archive["LastFreeDrawTimes"]}};
  for (const char* field : {"LastLotteryTime", "UsedPetalExtractionTimes", "UsedAdExtractionTimes"}) {
    draws[field] = archive[field];
    Log("archiveData.{} = {}", field, WriteJson(archive[field]));
  }
  Upload(action, {"PetalNum"}, draws);
}

void CloudClient::UpdateDailyCheckInDataToServer(Action action, const std::string& time) {
  Upload(action, {"PetalNum"}, {{"LastCheckInTime", time}});
}

void CloudClient::UpdateFriendCircleDataToServer(Action action) {
  List<int> tiers;
  for (int contact = 1; contact <= kFeedContacts; ++contact) {
    // A contact without an entry is sent as 0, so the list always has six places and a contact's
    // place is its number less one. If only contact 3 has tier 2, the list is 0, 0, 2, 0, 0, 0.
    const int* tier = Game().ArchiveData.FriendCircleUnlockData.Find(static_cast<CharacterType>(contact));
    tiers.push_back(tier ? *tier : 0);
  }
  Upload(action, {"PetalNum"}, {{"FriendCircleUnlockData", ToValue(tiers)}});
}

void CloudClient::UpdateBranchUnlockDataToServer(Action action) {
  List<CardiacValueCharacterType> free_routes;
  for (const BranchUnlockInfo& slot : Game().ArchiveData.BranchUnlockData)
    free_routes.push_back(slot.DefUnlock);
  // Three parallel lists with one entry for each branch point, in the archive's order; the same
  // position in each means the same point.
  const Value def = ToValue(free_routes), second = BoughtRoutes(0), third = BoughtRoutes(1);
  Log("{}", kBranchesLog);
  Log("{} defBranchUnlockPlot:{}", kBranchesLog, WriteJson(def));
  Log("{} secondBranchUnlockPlot:{}", kBranchesLog, WriteJson(second));
  Log("{} thirdBranchUnlockPlot:{}", kBranchesLog, WriteJson(third));
  Upload(
      action, {"KeyNum"},
      {{"DefBranchUnlockPlot", def}, {"SecondBranchUnlockPlot", second}, {"ThirdBranchUnlockPlot", third}});
}

void CloudClient::UpdatePetDataToServer(Action action) {
  // The server's names differ from the record's in more than the prefix, as with partnerId and
  // dogpartnerId, so each pair is written out.
  const PetServerData& pet = GameDataController::PetServerInfo;
  Upload(action, {"PetalNum"},
         {{"dogId", ToValue(pet.dogId)},
          {"dogFood", pet.dogFood},
          {"dogpartnerId", ToValue(pet.partnerId)},
          {"dogNickName", pet.dogNickName},
          {"dogNormalState", pet.dogNormalState},
          {"dogunlockMapList", ToValue(pet.unlockMapList)},
          {"dogLevel", pet.level},
          {"dogExp", pet.exp},
          {"dogListClaimedRewardId", ToValue(pet.listClaimedId)},
          {"dogTotalDistance", pet.totalDistance},
          {"dailyTaskTime", pet.dailyTaskTime},
          {"dailyTaskID", pet.dailyTaskID},
          {"dailyTaskIsComplete", pet.dailyTaskIsComplete}});
}

void CloudClient::UpdateFanWaiDataToServer(Action action) {
  Upload(action, {"PetalNum", "KeyNum", "UseCardiacValue", "UnlockFanWai"});
}

void CloudClient::DefUpdateCloudUser(const std::string& nickname, const std::string& iconpath) {
  // An empty name or icon path means that none was supplied, and the stored one is kept.
  if (!nickname.empty()) User().fields.Set("Player_Nickname", nickname);
  if (!iconpath.empty()) User().fields.Set("Player_IconPath", iconpath);
  // The result can be ignored, since the save below goes out in any case. The migration must come
  // first, as it chooses its steps by the old GameVersion, which the next lines overwrite.
  UpdateCloudUser_GameVersion();
  if (User().Int("GameVersion") < SysDefine::_gameVersion)
    User().fields.Set("GameVersion", SysDefine::_gameVersion);
  Log("init更新服务器数据！！！");
  CommonSaveUserData();
}

bool CloudClient::UpdateCloudUser_GameVersion() {
  // Read once, before GameVersion is set below, so both steps judge by the old version. A user
  // with no such field counts as 0 and goes through both steps, version 1 gets only the free
  // homes, and version 2 or higher gets neither. Nothing is uploaded here; the caller has to save.
  const int version = User().Int("GameVersion");
  Log("开始 更新服务器数据");
  Log("开始 更新服务器数据  玩家的版本号:{}***游戏的版本号：{}", version, SysDefine::_gameVersion);
  bool changed = version < 1;
  if (version < 1) {
    Log("进入版本号部分！！！");
    MarkPaidChatStages();
    Log("android 添加免费包！！！");
  }
  if (version <= 1) {
    User().fields.Set("GameVersion", SysDefine::_gameVersion);
    changed |= GrantFreeHomes();
  } else {
    Log("游戏版本号为：{}", SysDefine::_gameVersion);
  }
  Log("完成跟新服务器数据！！！");
  return changed;
}

List<int> CloudClient::GetFreeHome(const CloudObject& user) {
  Log("GetAndroidFreeHomes 免费获取的家具");
  // A user without the field reads as chapter 0 and gets none.
  return user.Int("comChapter") < 1 ? List<int>() : GameData_Def::Instance->GetAndroidFreeHomes();
}

}  // namespace sixkeys
