// Start-up, the way from the start screen into the game, and the new game.
#include "core/game_manage.h"
#include "core/saves/save_file.h"
#include "core/screens/opening.h"
#include "engine/assets/picture.h"

namespace sixkeys {

COMPONENT(GameManage, Component);

void GameManage::OnCreated() { Instance = this; }

void GameManage::Init() {
  OpenScreen(_services_Pre, {});
  _HouseUI = PrepareHidden(_HouseUI_Pre, MainCanvas());
  MessageUI = PrepareHidden(MessageUI_Pre, MainCanvas());
  ChatUI = PrepareHidden(ChatUI_Pre, MainCanvas());
  ShareUI = PrepareHidden(ShareUI_Pre, MainCanvas());
  LoadChatConfig();
  isFirstEnterGame = LoadArchiveData();
  OpenLoginUI();
}

void GameManage::OpenLoginUI() {
  GoAwayHouseUI();
  _enterChapterName = kMainScene;
  // One that is only waiting to be closed would take the new start screen with it.
  entering_.Stop();
  if (!_loginUI) _loginUI = OpenScreen(_loginUI_Pre, MainCanvas());
}

void GameManage::LoginCompletedLoadArchive() {
  LoadRoomChooseData();
  LoadRoomOtherData();
  LoadEncryptedData();
  SysDefine::InitAllLevelUnlock();
  LoadArchiveData();
  LoadIndependentSaveConfig();
  curChapter = ArchiveData.curChapter;
  SaveEncryptedDataToLocal();
  GameSaveArchiveData();
  IndependentDataSave();
  LoadPetData();
}

void GameManage::StartGame() {
  if (!std::exchange(isEnterGame, true)) CloseLoginUI();
}

void GameManage::CloseLoginUI() {
  if (!entering_) entering_ = Start(EnterGame(isFirstEnterGame));
}

Routine GameManage::EnterGame(bool first_time) {
  // The frame of the tap has opened the spinner and read the saves; the page behind is shown in the next.
  co_await NextFrame();
  Guarded(this, [&] { first_time ? EnterBeginUI() : EnterHouseUI(); });
  CloseStartupPageUI();
  AddEnterGameNum();
  co_await Seconds(0.5f);
  CloseScreen(_loginUI);
  CloseWait_LoadingUI();
}

void GameManage::StartNewGame(bool) {
  for (const auto& [key, photo] : ArchiveData.Album) DeleteSaveFile(photo);
  for (const char* file : {SysDefine::GameArchiveName, SysDefine::EncryptedDataName,
                           SysDefine::IndependentSaveDataConfigName, SysDefine::PetSaveDataConfigName})
    DeleteSaveFile(file);
  DeleteAllRoomData();
  // Or the next write would bring the old game back.
  ArchiveData = GameSaveData::FirstRun();
  _encryptedData = {};
  IndependentData = {};
  GameDataController::PetServerInfo = {};

  loading_.Stop();
  CloseLoadingUI();
  UnloadChapter();
  curChapter = curStep = 1;
  isNeedReset = isIndependentEntrance = IsDefCardiacValue = false;
  IndependentEntranceType = WallpaperID_Chapter20 = 0;
  _cardiacValueCharacterType = Lead::CardiacValue_None;
  on_new_game();
}

void GameManage::LogoutAccount() {
  isFirstEnterGame = true;
  StartNewGame();
  CloseWait_LoadingUI();
  GameDataController::InitLoginInfo({});
  GameDataController::LoginInfoArchive();
  OpenLoginUI();
}

// After a chapter is swapped in, the pictures of the one before are not soon shown again.
void GameManage::releaseGC() { ReleaseUnusedPictures(); }

}  // namespace sixkeys
