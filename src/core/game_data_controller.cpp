/*
 * Works out which folder a save file lies in, and answers small questions about what the player
 * owns or has seen. Paths follow the static LoginInfo: its ObjectID names the player's folder, so
 * replacing that record moves later saves and reads. The other answers come mostly from the
 * records the game manager holds.
 */
#include "core/game_data_controller.h"

#include <algorithm>

#include "core/game_manage.h"
#include "core/saves/save_file.h"
#include "core/tables.h"
#include "engine/device/device.h"
#include "engine/device/files.h"

namespace sixkeys {
namespace {

// Names come from save files, and must not lead out of the data folder.
std::string InDataFolder(std::string_view name) {
  return fmt::format("{}/{}", TheDevice().DataFolder(), name);
}

std::string PlayerFolder() {
  const std::string& player = GameDataController::LoginInfo.ObjectID;
  // The empty ID is tested first, so a player without one gets the data folder and no refusal is
  // logged.
  return player.empty() || !IsPlainName(player) ? TheDevice().DataFolder() : InDataFolder(player);
}

}  // namespace

bool IsPlainName(std::string_view name) {
  // The explicit length keeps the NUL in the set; without it the view would end after the
  // backslash.
  constexpr std::string_view kSeparators("/\\\0", 3);
  if (!name.empty() && name != "." && name != ".." && name.find_first_of(kSeparators) == name.npos)
    return true;
  LogError("'{}' is not a plain file name", name);
  return false;
}

std::string GameDataController::GetSaveDataPath(std::string_view fileName, bool isSave) {
  if (!IsPlainName(fileName)) return {};
  if (isSave) CreatPath();
  const std::string own = fmt::format("{}/{}", PlayerFolder(), fileName);
  // The fallback is not tested, so a reader can get the path of a file that does not exist.
  return isSave || FileExists(own) ? own : InDataFolder(fileName);
}

void GameDataController::CreatPath() { MakeFolder(PlayerFolder()); }

void GameDataController::LoginInfoArchive() {
  // Kept outside the player's folder, whose name comes from the ObjectID in this very record.
  OpertionJson::SaveJson(InDataFolder(SysDefine::LoginInfoSaveDataConfigName), ToJson(LoginInfo));
}

void GameDataController::LoadLoginInfoArchive() {
  LoginInfo = LoadRecord<sixkeys::LoginInfo>(InDataFolder(SysDefine::LoginInfoSaveDataConfigName))
                  .value_or(sixkeys::LoginInfo());
}

bool GameDataController::IsUnlockFanWai(int id) {
  return GameManage::Instance && Game().EncryptedData().UnlockFanWai.Contains(id);
}

List<int> GameDataController::ListedFanWai() {
  if (!ShowFanWai.empty() || !GameData_Def::Instance) return ShowFanWai;
  List<int> all;
  for (const FanwaiData& story : GameData_Def::Instance->GetFanwaiData()) all.push_back(story.Id);
  return all;
}

bool GameDataController::HasUnseenFanWai() {
  const List<int>& seen = Game().ArchiveData.OpenFanWai;
  // With nothing seen yet this is true at once, even if no story is listed.
  return seen.empty() || std::ranges::any_of(ListedFanWai(), [&](int id) { return !seen.Contains(id); });
}

bool GameDataController::AlreadyOwnHome(int id) {
  return GameManage::Instance && Game().WhetherItemAlreadyOwned({id, NewItemType::Home});
}

bool GameDataController::IsApproved_All() {
  return GetChannelName() == "huawei" && AuditSettingsInfo.UseGameVersion == SysDefine::_gameVersion &&
         AuditSettingsInfo.IsApproved_HUAWEI;
}

void GameSaveDataController::UpdatePlayerRealThingIDs(int id) {
  if (GameManage::Instance && AddOnce(Game().ArchiveData.PlayerRealThingList, id))
    Game().GameSaveArchiveData();
}

}  // namespace sixkeys
