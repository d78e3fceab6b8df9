// Loading and writing the player's records.
#include "core/config_data.h"
#include "core/game_manage.h"
#include "core/saves/save_file.h"

namespace sixkeys {
namespace {

// The player's own file, or the one in the data folder.
std::string ReadPath(std::string_view file) { return GameDataController::GetSaveDataPath(file, false); }
// Only her own.
std::string OwnPath(std::string_view file) { return GameDataController::GetSaveDataPath(file, true); }

void KeepPlayable(GameSaveData& archive) {
  archive.comChapter = std::clamp(archive.comChapter, 0, SysDefine::UnfinishedChapter - 1);
  archive.curChapter = std::clamp(archive.curChapter, 0, SysDefine::UnfinishedChapter);
  for (int* count : {&archive.PhotoNum, &archive.EnterGameNum, &archive.UsedPetalExtractionTimes,
                     &archive.UsedAdExtractionTimes, &archive.UseTuiANum})
    KeepCountable(*count);
  for (auto& [lead, points] : archive.CardiacData) KeepCountable(points);
  // The next photo is named by this count, so one behind the album would be written over a photo in it.
  for (const auto& [key, photo] : archive.Album)
    if (key >= archive.PhotoNum) archive.PhotoNum = std::min(key, kMostOfACount - 1) + 1;
}

}  // namespace

bool GameManage::LoadArchiveData() {
  const std::optional<GameSaveData> saved = LoadRecord<GameSaveData>(ReadPath(SysDefine::GameArchiveName));
  ArchiveData = saved.value_or(GameSaveData::FirstRun());
  // Early versions, which had four chapters, counted the to-be-continued page as completed.
  if (ArchiveData.comChapter == SysDefine::UnfinishedChapter) ArchiveData.comChapter = 4;
  KeepPlayable(ArchiveData);
  return !saved;
}

void GameManage::LoadEncryptedData() {
  _encryptedData = LoadRecord<sixkeys::EncryptedData>(OwnPath(SysDefine::EncryptedDataName))
                       .value_or(sixkeys::EncryptedData());
  for (int* count : {&_encryptedData.CanUseCardiacValue, &_encryptedData.PetalNum, &_encryptedData.KeyNum})
    KeepCountable(*count);
}

void GameManage::LoadIndependentSaveConfig() {
  IndependentData = LoadRecord<IndependentSaveData>(ReadPath(SysDefine::IndependentSaveDataConfigName))
                        .value_or(IndependentSaveData());
  if (ArchiveData.ObtainedPackages.empty()) return;
  for (const int package : std::exchange(ArchiveData.ObtainedPackages, {}))
    IndependentData.NewObtainedPackages.push_back(package);
  IndependentDataSave();
  GameSaveArchiveData();
}

void GameManage::LoadPetData() {
  PetServerData& pet = GameDataController::PetServerInfo;
  pet = LoadRecord<PetServerData>(OwnPath(SysDefine::PetSaveDataConfigName)).value_or(PetServerData());
  for (int* count :
       {&pet.dogFood, &pet.exp, &pet.totalDistance, &pet.dailyShareCount, &pet.dailyAttrReduceCount})
    KeepCountable(*count);
  // A dog starts at level 1; one below would have none of its levels reached.
  pet.level = std::max(pet.level, 1);
}

void GameManage::LoadChatConfig() {
  std::optional<ChatConfig> config = LoadRecord<ChatConfig>(ReadPath(SysDefine::ChatConfigName));
  if (config && !config->VersionNumber.empty()) ConfigData::SetChatConfig(std::move(*config));
}

void GameManage::GameSaveArchiveData() { SaveRecord(SysDefine::GameArchiveName, ArchiveData); }
void GameManage::SaveEncryptedDataToLocal() { SaveRecord(SysDefine::EncryptedDataName, _encryptedData); }
void GameManage::IndependentDataSave() {
  SaveRecord(SysDefine::IndependentSaveDataConfigName, IndependentData);
}
void GameManage::SavePetData() {
  SaveRecord(SysDefine::PetSaveDataConfigName, GameDataController::PetServerInfo);
}

// After a rule has changed both records.
// The record of what was given goes first: a game killed between the two writes has then lost a grant, not
// kept it to be claimed again.
void GameManage::SaveProgress(Action then) {
  ArchiveData.CanUseCardiacValue = _encryptedData.CanUseCardiacValue;
  GameSaveArchiveData();
  SaveEncryptedDataToLocal();
  then();
}

void GameManage::UpdateCanUseCardiacValue(int points) {
  ArchiveData.CanUseCardiacValue = _encryptedData.CanUseCardiacValue = points;
  SaveEncryptedDataToLocal();
}

void GameManage::UpdatePetalNum(int petals) {
  _encryptedData.PetalNum = petals;
  SaveEncryptedDataToLocal();
}

void GameManage::UpdateKeyNum(int keys) {
  _encryptedData.KeyNum = keys;
  SaveEncryptedDataToLocal();
}

}  // namespace sixkeys
