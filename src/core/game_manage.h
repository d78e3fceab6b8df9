// The game manager: the door to the player's records, the chapters, the screens and the economy. It lives in
// the start scene for the whole run. Each group below is one file of core/manager/; the rules behind them are
// plain functions in core/rules/.
//
// An operation that changes a record has written it when it returns, unless it says otherwise. One that
// refuses changes nothing. A completion action may be empty, and runs once, after the writes.
#pragma once

#include <optional>
#include <string>

#include "core/records.h"
#include "core/sys_define.h"
#include "engine/assets/picture.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/time/clock.h"

namespace sixkeys {

class ChapterDirector;
struct TurntableInfo;

// A rectangle of the screen, in pixels from its lower left corner.
struct CaptureScreenData {
  int Width = 0, Height = 0;
  float LeftX = 0, LeftY = 0;

  Rect rect() const { return {{LeftX, LeftY}, {LeftX + Width, LeftY + Height}}; }
};

struct ItemShowInfo {
  std::string name, desc;
  Picture icon;
};

class GameManage : public Component {
 public:
  using ADSpaceType = sixkeys::ADSpaceType;
  using Item = NewItemSilhouette;
  using Lead = CardiacValueCharacterType;

  static inline Ref<GameManage> Instance;

  // --- Start-up and the new game (lifecycle.cpp)

  bool isFirstEnterGame = false;
  // For screens that hold on to something of the old game.
  Signal<> on_new_game;

  void Init();
  void StartGame();
  void OpenLoginUI();
  void CloseLoginUI();
  void LoginCompletedLoadArchive();
  void StartNewGame(bool isInit = true);
  // A new game, and back to the start screen.
  void LogoutAccount();
  void releaseGC();

  // --- The records and their files (records.cpp)

  GameSaveData ArchiveData;
  IndependentSaveData IndependentData;
  sixkeys::EncryptedData& EncryptedData() { return _encryptedData; }

  // True when there was none.
  bool LoadArchiveData();
  void LoadEncryptedData();
  void LoadIndependentSaveConfig();
  void LoadPetData();
  void LoadChatConfig();
  void GameSaveArchiveData();
  void SaveEncryptedDataToLocal();
  void IndependentDataSave();
  void SavePetData();

  void UpdateCanUseCardiacValue(int points);
  void UpdatePetalNum(int petals);
  void UpdateKeyNum(int keys);
  // These leave the write to their callers.
  List<int> GetUnlockFanWai() const { return _encryptedData.UnlockFanWai; }
  List<int> GetNewObtainedPackages() const { return _encryptedData.NewObtainedPackages; }
  List<int> GetHomeList() const { return _encryptedData.HomeList; }
  List<int> GetApparelList() const { return _encryptedData.ApparelList; }
  List<int> GetCardiacBoySkinList() const { return _encryptedData.CardiacBoySkinList; }
  void UpdateHomeList(List<int> ids) { _encryptedData.HomeList = std::move(ids); }
  void AddUnlockFanWai(int id) { AddOnce(_encryptedData.UnlockFanWai, id); }
  void AddNewObtainedPackages(int id) { AddOnce(_encryptedData.NewObtainedPackages, id); }
  void AddHomeList(int id) { AddOnce(_encryptedData.HomeList, id); }
  void AddApparelList(int id) { AddOnce(_encryptedData.ApparelList, id); }
  void AddCardiacBoySkinList(int id) { AddOnce(_encryptedData.CardiacBoySkinList, id); }

  // --- Settings, marks and the album (marks.cpp)

  bool IsOpenTarot = true;
  std::string Icon_Path;
  float Cur_scaleFactor = 1;
  int WallpaperID_Chapter20 = 0;

  void SaveMusicData(bool isOpen);
  void SaveSoundData(bool isOpen);
  void SaveSummerFlaming(bool isOpen, std::string SwitchTime);
  void SaveClosePlayerChatTips();
  void SaveDressUpData(DressUpInfo outfit);
  // Never lowers it.
  void UpdateAlbumTipsType(int type);
  void SaveIsScore();
  void SaveTarotCardData(int ID, bool isPositive, std::string lastOpenCardTime);
  bool IsTipsOpenTarotCard() const;
  void Save_comChapter(int comChapter);
  void AddEnterGameNum();
  void CircleOfFriendsEnd();
  void SaveFanWaiGuide();
  void SaveOpenFanWai();

  std::string GetScreenshotIconName() const;
  CaptureScreenData GetCaptureScreenData() const;
  void JoinAlbum(int key, std::string file_name);
  // Gives the photo's file name, which the caller deletes; empty for an unknown key.
  std::string RemoveAlbum(int key);

  // --- The room (room.cpp). The choices reach the files only through SaveRoomData.

  NewRoomData gRoomChooseData{-1, -1};
  NewOtherData gOtherData;
  int RoomChooseList = -1, CurtainRoomChooseList = -1, BedChooseList = -1;
  List<int> CabinetRoomChooseList, ImpurityRoomChooseList;

  // `type_in`: 1 adds, 2 removes, 3 puts the value in the place of `changeValue_in`.
  void UpdateRoomChooseList(int type_in, DecorationType itemType_in, int roomValue_in,
                            int changeValue_in = -1);
  void ResetRoomChooseList();
  void LoadRoomChooseData();
  void LoadRoomOtherData();
  void ChangeListToJsonStruct();
  void UpdateRoomOtherData(NewItemBaseData item);
  void SaveRoomData();
  void DeleteAllRoomData();

  // --- Chapters (navigation.cpp, chapter_steps.cpp). While one loads, requests for another are refused.

  int curChapter = 1, curStep = 1;
  bool isNeedReset = false;  // The chapter starts again instead of resuming; its manager clears this.
  bool isIndependentEntrance = false;  // The scene serves the home page's room or wardrobe, not the story.
  int IndependentEntranceType = 0;
  // The route picked at the affection gate.
  Lead _cardiacValueCharacterType = Lead::CardiacValue_None;
  bool IsDefCardiacValue = false;
  std::string AddChapterName;  // The chapter scene that is loaded.

  // The scene the player is in.
  const std::string& EnterChapterName() const { return _enterChapterName; }
  int GetMaxOpenChapter() const;
  int GetCurEnterChpaterNum(int enterChapterNum) const;
  void EnterNextChapter(int enterChapter);
  void EnterNextStep(int step) { curStep = step; }
  // Goes on with the archive's chapter. `isInChapter`: it was picked from the list.
  void ClickRoom(bool isInChapter);
  // Enters any chapter, 1 to 54.
  void NotifyOpen_Chapter(int chapterNum, bool isInChapter);
  void Notify_EnterNextChaper();
  void EnterUnfinishedUI();
  void LoadChapter(std::string ChapterName, int chapterNum);
  // The affection gate lets the player in.
  void LoadChapterTwoEneter(std::string ChapterName, int chapterNum);
  void CloseLoadingUI();
  // Leaves a chapter for the home page and parks its page, which goes on when it is shown again.
  void GoHomeFrom(const Ref<Node>& page);
  void EnterRoom_IndependentEntrance();
  void EnterDressUp_IndependentEntrance();

  // One screen of chapters 1 to 8, with its music. Step 1 enters the chapter, and loads it if need be.
  void EnterStep(int chapter, int step);
  void EnterTiaoManUI() { EnterStep(1, 1); }
  void EnterMyRoom() { EnterStep(1, 2); }
  void EnterPlayingCardsUI() { EnterStep(2, 1); }
  void EnterTakeAPhoto() { EnterStep(2, 2); }
  void EnterDressUpComicUI() { EnterStep(2, 3); }
  void EnterDressUp() { EnterStep(3, 1); }
  void EnterMusicFestivalUI() { EnterStep(3, 2); }
  void EnterShopping_TiaoManUI() { EnterStep(4, 1); }
  void EnterSupermarketShoppingUI() { EnterStep(4, 2); }
  void EnterShoppingEndUI() { EnterStep(4, 3); }
  void EnterStrip_1_Chapter5() { EnterStep(5, 1); }
  void EnterStrip_2_Chapter5() { EnterStep(5, 2); }
  void EnterStrip_3_Chapter5() { EnterStep(5, 3); }
  void EnterStrip_4_Chapter5() { EnterStep(5, 4); }
  void EnterStrip_1_Chapter6() { EnterStep(6, 1); }
  void EnterStrip_2_Chapter6() { EnterStep(6, 2); }
  void EnterStrip_3_Chapter6() { EnterStep(6, 3); }
  void EnterStrip_1_Chapter7() { EnterStep(7, 1); }
  void NotifyOpenTiaoman_Chapter8() { EnterStep(8, 1); }
  void NotifyOpenPickingUpLuggage_Chapter8() { EnterStep(8, 2); }
  void NotifyOpenOnTheWay_Chapter8() { EnterStep(8, 3); }

  // --- Screens (openers.cpp). An empty parent is the main canvas.

  // These live for the whole run, and are created when they are first shown.
  Ref<Node> _StartupPageUI, _HouseUI, MessageUI, ChatUI, ShareUI;
  // The feeds of 拉拉, 卓总, 左左, 木子, 大白 and 大遥.
  List<Template> CircleOfFriendsUIList;
  bool isNewUnreadRemind = false;

  Ref<Node> MainCanvas() const;
  void EnterHouseUI();
  void GoAwayHouseUI();
  void OpenStartupPageUI();
  void CloseStartupPageUI();
  void EnterBeginUI();
  void EnterChapterUI();
  void EnterAlbumUI();
  void EnterTarotCardUII();
  void EnterGuoDuUI();
  void EnterSettingUI();
  void EnterChatUI();
  void EnterChooseRoomUI();
  void EnterMessageUI();
  void NewEnterMessageUI(int ChatStage, Action func);
  void PlayerShare(Picture picture);
  void OpenCardiacValueInterface(const Ref<Node>& parent = {});
  void OpenExchangeInterface(Item item, Callback<int> successC, Callback<int> failureC,
                             const Ref<Node>& parent = {});
  void OpenDailyCollectionInterface(Callback<bool> callback, const Ref<Node>& parent = {});
  // Answers false at once when the chapter's reward has been collected.
  void OpenBillingInterface(int chapterID, Callback<bool> callback, const Ref<Node>& parent = {},
                            bool over_page = false);
  // `type`: 0 too few keys, 1 too few petals, 2 success.
  void OpenInsufficientInterface(int type, const Ref<Node>& parent = {}, Action func = {},
                                 Picture picture = {});
  void OpenChouJiang(bool isOpen, const Ref<Node>& par = {});
  void OpenFanwai(bool isOpen, const Ref<Node>& par = {});
  void OpenPetAdopt(bool isOpen, const Ref<Node>& par = {});
  void OpenPetHall(bool isOpen);
  void ShowPetPopupUI(PetPopupType type, int commonParams, Action callBack = {});
  void CreateNewMessageTips();
  void NewUnreadRemind();
  void NewUnreadNotification();
  static void DelayDo(float times, Action action);

  // --- Network, spinner and permissions (network.cpp)

  bool CheckTheNetwork() const;
  // Runs the action once there is a network; after five failed tests it offers to reconnect instead.
  void NoNetworkOperation(Action action);
  // The same for a request that failed although there was a network: it counts as a failed test.
  void RetryLater(Action action);
  // With no parent, on the canvas of the scene the player is in. One spinner stays while a wait is on, and
  // none covers the network-error dialog: a request that fails hands it to its wait before it closes it, and
  // one asked for under the dialog is not kept.
  void OpenWait_LoadingUI(const Ref<Node>& parent = {});
  void CloseWait_LoadingUI();
  void OpenLoginFailedUI(bool isAuthorization);
  void CloseLoginFailedUI();
  void OpenNetworkInterruptionUI();
  void CloseNetworkInterruptionUI();
  // `type`: 1 saves a picture, 2 shares one. The action runs at once, and again if the player retries.
  void GetPermission_STORAGE(int type, const Ref<Node>& go, Action action);
  void ShowGetPermissionFailed();
  void GetPermissionFromNew();
  void GetPermissionGoAway();
  // Turns each backslash-u escape into its character.
  static std::string DeCode(std::string_view str);

  // --- Rewards and purchases (rewards.cpp)

  // True only for the first chapter that was not completed yet; the action runs only then.
  bool CompleteLevel(Action uploadDataCallback, int chpaterID);
  // These two pay once a game, and complete whether they paid or not.
  void CompleteLevelReceiveItems(Action uploadDataCallback, int chapterNum, bool isDouble);
  void CompleteLevelReceiveItemsEasterEggPopUp(Action uploadDataCallback, int id);
  // A lottery prize. `isDouble` is 1 or 2, and multiplies only currencies.
  void ReceiveItemData(Action uploadDataCallback, Item item, int isDouble);
  // An item of any type, dog food included.
  void ReceiveItemToLocal(Action uploadDataCallback, Item item, int doubleNum = 1);
  // A chat stage's one affection point.
  void ReceiveDialogueCardiacValue(int chatStage);
  bool UnlockHomeToLocal(Action uploadDataCallback, Item item);
  bool UnlockApparelToLocal(Action uploadDataCallback, Item item);
  void UnlockFanWai(Action uploadDataCallback, Action unlockFailure, int id, NewItemType unlockType, int Num,
                    const Ref<Node>& tran);
  // Without `isSave` only the currency file is written, and the action does not run.
  void ObtainPetal(Action callback, int num, bool isSave);
  int ItemExchangePetals(Item item);
  bool WhetherItemAlreadyOwned(Item item);
  ItemShowInfo GetItemShowInfo(Item item);
  // The icon of the lead's newest skin, or -1.
  int GetLatestCardiacBoySkinID(Lead lead);

  // --- Affection and routes (affection.cpp)

  int GetObtainCardiacValue();
  // Moves points from the unspent pool to a lead, or back.
  bool ChangeCardiacValue(int ID, int Num);
  void UpdatePlayerCardiacValueToLocal(Action uploadDataCallback, Map<int, int> cardiacData,
                                       int canUseCardiacValue);
  void UpdateAddABitCardiacValue(Map<int, int> CardiacData);
  // The lower number on a tie; anyone while all have none.
  int GetMaxCardiacCharacter();
  // The first call for a branch point fixes its free route.
  BranchUnlockInfo GetBranchUnlockInfo(int id);
  // For two keys.
  bool UnlockBranchPlot(Action uploadDataCallback, int id, Lead type);

  // --- The lottery wheel (lottery.cpp). Wheel 0 is today's.

  List<Item> GetLotteryNeedShowItems(int id = 0);
  // `type`: 1 free, 2 for petals, 3 after an advertisement. Answers with the cell won, or -1. The prize goes
  // into the history and is owed until it is collected, also across a restart.
  void StartLottery(int type, Callback<int> LotteryCallback, int ID = 0);
  void ReceiveLotteryPrize(Action uploadDataCallback, Item prize);
  // Into the history, the newest first.
  void SaveLotteryDataToLocal(Item item);
  const List<Item>& UnclaimedLotteryPrizes() const { return ArchiveData.UnclaimedLotteryPrizes; }
  // Answers after the petal and again after the advertisement; an empty list means the wheel stays as it is.
  void RefreshTheTurntable(Callback<List<Item>> callback, const Ref<Node>& requestTrans);
  const List<SaveLotteryDataInfo>& GetLotteryData() const { return ArchiveData.SaveLotteryDataList; }
  bool DetectFreeTurntableLottery(const TurntableInfo& turntableInfo);
  int _lotteryItemsNum() const { return ArchiveData.LotteryItems.count() - 1; }

  // --- Timed chats, feeds, check-in and mail (daily.cpp). Chat lookups give -1 for none.

  void AddGetChatContentID(std::string time, int id);
  bool IsGetChatContentID(int id) const;
  bool IsGetChatContentTime(const std::string& time) const;
  int GetTimeRandomGetChat(const std::string& time, const List<int>& chatIDs) const;
  void AddReadChatContentID(std::string time, int id);
  bool IsReadChatContentID(int id) const;
  bool IsReadChatContentTime(const std::string& time) const;
  int GetTimeRandomChat(const std::string& time, const List<int>& chatIDs) const;

  int GetFriendCircleUnlockValue(CharacterType type) const;
  // By advertisement, any other `unlockType` by petals.
  static constexpr int kUnlockByAdvertisement = 2;
  void UnlockFriendCircle(CharacterType type, Callback<bool> callback, const Ref<Node>& requestTrans,
                          int unlockType);
  bool UpdateDailyCheckInDataToLocal(Action uploadDataCallback, int Num, bool isDouble);
  void SetMailboxReadInfo(int id, std::optional<DateTime> updatedAt);
  bool GetMailboxReadInfoByID(int id, std::optional<DateTime> updatedAt) const;
  void UpdateTuiAUseNumAccordingToTime();
  void SaveTuiaData(int useNum, std::string time);

  // --- Advertisements and analytics (publisher.cpp)

  // Answers once: true for a video watched to its end. The spinner goes beside `requestTrans`.
  void RequestToOpenAd(Callback<bool> callback, const Ref<Node>& requestTrans, ADSpaceType type);
  void BuriedPointFunc(int ID, int BuyID = 0);
  void BuriedPointFunc(int ID, const std::string& name);
  void InitLockScreenURL(std::string url);
  void QuitGame();

  // --- The cloud's copy of the records (cloud.cpp)

  GameSaveData _transferData;
  IndependentSaveData _transferIndependentData;
  PetServerData _transferPetData;

  void TransferData();
  // The data folder's own archive, or failing that `localData`, becomes the player's.
  void ServerUpdateLocalData(GameSaveData localData);
  void ServerUpdateLocalData_IndependentData(IndependentSaveData data);
  void IsHaveWx(Action done = {});

 private:
  void OnCreated() override;
  void OnStarted() override { Init(); }
  // The pages kept for the whole run go below the start screen, hidden, in the frames after it first shows,
  // one a frame, so that the frame of the launch is not held by them. Prepares the next; false once all are.
  bool PrepareKeptPage();
  Routine PrepareKeptPages();
  Routine EnterGame(bool first_time);
  void SaveProgress(Action then = {});
  bool BuyItem(Action done, Item item);
  List<Item> RebuildWheel(int id);
  // The network-error dialog's reconnect: each failure it took is tried again, in order.
  void TryWaitingAgain();
  bool NetworkErrorShown() const;
  void SettleSpinner();

  bool RefusesNavigation() const;
  void NewEnterChapter(int chapterNum, bool isInChapter);
  void ResumeSteppedChapter(int chapterNum);
  bool OpenLoadingUI(int chapterNum, const std::string& gated_scene);
  Routine SwapChapterScene(std::string scene, int chapterNum);
  void UnloadChapter();
  void AbandonChapter(const std::string& why);
  void ShowUnfinishedFor(int chapterNum);
  // Hides the home page, opens the chapter's page and plays its music.
  void HandOverTo(ChapterDirector& director, int chapterNum);
  void EnterFromHome(int entrance);
  void IndependentEntranceScenes();

  sixkeys::EncryptedData _encryptedData;
  bool isEnterGame = false;
  std::string _enterChapterName = kMainScene;
  Running entering_, loading_, preparing_;
  int kept_pages_prepared_ = 0;
  Ref<Node> _loginUI, loadingUI, Wait_LoadingUI, LoginFailedUI, NetworkInterruptionUI;
  int curRequestTimes = 0;
  // Tries of the network due later, by number; what the network-error dialog tries again.
  Map<int, Action> network_waits_;
  int last_network_wait_ = 0;
  List<Action> reconnects_;
  bool spinner_asked_ = false;
  int ApplicationType = 0;
  Ref<Node> PermissionFailedShowParent;
  Action GetPermissionComeback;

  Template _services_Pre, _HouseUI_Pre, MessageUI_Pre, ChatUI_Pre, ShareUI_Pre;
  Template _loginUI_Pre, BeginUI, _chapterTransitionPage_Pre, _billingInterface_Pre, NewMessageTips;
  Template ChapterUI_Pre, _AlbumUI_pre, TarotCardUI, GuoDuUI, _settingUI_Pre;
  Template _cardiacValueInterface_Pre, _exchangeInterface_Pre, _dailyCollectionInterface_Pre;
  Template ChouJiang, fanwai, _Insufficient_Pre, PetAdoptUI, PetHallUI, PetPopupUI;
  Template Wait_LoadingUI_Pre, LoginFailed_Pre, NetworkInterruption_Pre, GetPermissionFailed_Pre;
  FIELDS(_StartupPageUI, _services_Pre, _HouseUI_Pre, MessageUI_Pre, ChatUI_Pre, ShareUI_Pre, _loginUI_Pre,
         BeginUI, _chapterTransitionPage_Pre, _billingInterface_Pre, NewMessageTips, ChapterUI_Pre,
         _AlbumUI_pre, TarotCardUI, GuoDuUI, _settingUI_Pre, _cardiacValueInterface_Pre,
         _exchangeInterface_Pre, _dailyCollectionInterface_Pre, ChouJiang, fanwai, _Insufficient_Pre,
         PetAdoptUI, PetHallUI, PetPopupUI, CircleOfFriendsUIList, Wait_LoadingUI_Pre, LoginFailed_Pre,
         NetworkInterruption_Pre, GetPermissionFailed_Pre);
  METHODS(EnterHouseUI, EnterChapterUI, EnterSettingUI, ClickRoom, Notify_EnterNextChaper, OpenLoginFailedUI,
          OpenNetworkInterruptionUI, ShowGetPermissionFailed, UpdatePetalNum, UpdateKeyNum,
          UpdateCanUseCardiacValue);
};

inline GameManage& Game() { return *GameManage::Instance; }

// The pet's rewards. Dog food is added in memory; the pet screens save their own record.
struct ClaimRewardHelper {
  static void ClaimRewards(Action uploadDataCallback, const List<NewItemSilhouette>& items);
  static void ClaimReward(Action uploadDataCallback, NewItemSilhouette item, int isDouble = 1);
};

}  // namespace sixkeys
