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
  LoadChatConfig();
  isFirstEnterGame = LoadArchiveData();
  OpenLoginUI();
  preparing_ = Start(PrepareKeptPages());
}

bool GameManage::PrepareKeptPage() {
  const std::pair<Ref<Node>*, const Template*> kept[] = {{&_HouseUI, &_HouseUI_Pre},
                                                         {&MessageUI, &MessageUI_Pre},
                                                         {&ChatUI, &ChatUI_Pre},
                                                         {&ShareUI, &ShareUI_Pre}};
  if (kept_pages_prepared_ == std::ssize(kept)) return false;
  const auto [page, screen] = kept[kept_pages_prepared_++];
  *page = PrepareHidden(*screen, MainCanvas());
  // Behind the start screen and the spinner, as if prepared before them.
  if (*page && _loginUI && _loginUI->parent() == (*page)->parent())
    (*page)->SetSiblingIndex(_loginUI->sibling_index());
  return true;
}

Routine GameManage::PrepareKeptPages() {
  do co_await NextFrame();
  while (PrepareKeptPage());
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
