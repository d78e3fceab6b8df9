// The cloud's copy of the player's records. The game itself never signs in, so only the cloud client comes
// here.
#include "core/config_data.h"
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/rules/cloud_transfer.h"
#include "core/saves/save_file.h"
#include "engine/device/device.h"

namespace sixkeys {

// Without online services an empty Value goes through the same three calls. Each fills its own
// staging member, and neither the live records nor the save files are written here.
void GameManage::TransferData() {
  const Value user = OnlineServices::Current ? OnlineServices::Current->CurrentUserFields() : Value();
  TransferArchive(user, ConfigData::GetCurTime(), GetMaxOpenChapter(), _transferData);
  TransferOwnership(user, _transferIndependentData);
  TransferPet(user, _transferPetData);
}

void GameManage::ServerUpdateLocalData(GameSaveData localData) {
  const std::string shared_archive = TheDevice().DataFolder() + "/" + SysDefine::GameArchiveName;
  ArchiveData = LoadRecord<GameSaveData>(shared_archive).value_or(std::move(localData));
  GameSaveArchiveData();
}

// Replaces the whole record in memory, without merging, and then writes it out.
void GameManage::ServerUpdateLocalData_IndependentData(IndependentSaveData data) {
  IndependentData = std::move(data);
  IndependentDataSave();
}

// The answer goes only to the log: done gets no result and runs on every path shown, at once
// without online services and otherwise after the lookup. A negative count means failure, while
// zero is a valid answer.
void GameManage::IsHaveWx(Action done) {
  if (!OnlineServices::Current) return done();
  OnlineServices::Current->CountUsers(
      "authData.weixin.openid_1", BuildSetting("WxOpenId"), Own([done](int users) {
        users < 0 ? LogError("the user lookup failed") : Log("the user lookup found {}", users);
        done();
      }));
}

}  // namespace sixkeys
