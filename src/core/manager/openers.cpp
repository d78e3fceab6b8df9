// Opening the full screens and the pop-ups.
#include "core/audio.h"
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/screens/opening.h"
#include "engine/scene/world.h"

namespace sixkeys {
namespace {

// No parent means the main canvas. The result can be empty, which OpenFullScreen answers by
// bringing the home page back.
Ref<Node> Open(const Template& screen, const Ref<Node>& parent = {}) {
  return OpenScreen(screen, parent ? parent : Game().MainCanvas());
}

// The home page hides itself for a full screen, so it must come back when there is none.
void OpenFullScreen(const Template& screen, const Ref<Node>& parent = {}, bool shown = true) {
  if (const Ref<Node> opened = Open(screen, parent)) return opened->SetActive(shown);
  // Posted, not called directly, because the caller may still hide the home page after this
  // returns, which would undo an immediate call.
  Post(Game().Own(&GameManage::EnterHouseUI));
}

// The music stops first, so it is silent even when the screen fails to open.
void OpenInSilence(const Template& screen) {
  StopBackground();
  OpenFullScreen(screen);
}

// One of the screens that live for the whole run.
bool Show(const Ref<Node>& screen) {
  // A missing screen is reported through the result too, so callers can leave the music playing or
  // run their fallback.
  if (!screen) LogError("that screen is not shipped");
  if (!screen) return false;
  // These screens are made once and kept, so whatever was opened since would otherwise lie over
  // them.
  screen->BringToFront();
  screen->SetActive(true);
  return true;
}

// The chat that the phone shows at a step of the first chapters.
int ChatStageAt(int chapter, int step) {
  // The stage is the position in this table plus one: chapter 4, step 1 is the third entry and
  // gives 3. Inserting or reordering entries would renumber the stages behind them. A place that
  // is not listed gives 0.
  constexpr std::pair<int, int> kPlaces[] = {{1, 2}, {2, 1}, {4, 1}, {5, 3}, {8, 1}};
  const auto found = std::ranges::find(kPlaces, std::pair(chapter, step));
  return found == std::end(kPlaces) ? 0 : static_cast<int>(found - kPlaces) + 1;
}

// Both parameters are taken by value, since they must outlive the caller while the routine waits.
// Zero or negative seconds skip the wait.
Routine RunAfter(float seconds, Action action) {
  if (seconds > 0) co_await Seconds(seconds);
  action();
}

}  // namespace

// The canvas is found through the start-up page, so that page must stay in the tree for the whole
// run. CloseStartupPageUI accordingly only hides it.
Ref<Node> GameManage::MainCanvas() const { return _StartupPageUI->parent(); }

void GameManage::EnterHouseUI() {
  _enterChapterName = kMainScene;
  // Called in the first frames, it finds some of them still to be prepared.
  while (PrepareKeptPage()) {
  }
  // By now every kept page has had its turn, so an empty one could not be made and waiting longer
  // would not help.
  if (!_HouseUI) return LogError("the home page is not shipped");
  _HouseUI->SetActive(true);
  RoleOf<HomeScreen>(_HouseUI)->SetSummerFlaming();
}

// Hidden, not closed: EnterHouseUI shows the same node again.
void GameManage::GoAwayHouseUI() {
  if (_HouseUI) _HouseUI->SetActive(false);
}

void GameManage::OpenStartupPageUI() { _StartupPageUI->SetActive(true); }
void GameManage::CloseStartupPageUI() { _StartupPageUI->SetActive(false); }
void GameManage::EnterBeginUI() { OpenInSilence(BeginUI); }
void GameManage::EnterChapterUI() { OpenInSilence(ChapterUI_Pre); }
void GameManage::EnterAlbumUI() { OpenInSilence(_AlbumUI_pre); }
void GameManage::EnterGuoDuUI() { OpenInSilence(GuoDuUI); }
void GameManage::EnterSettingUI() { OpenInSilence(_settingUI_Pre); }
void GameManage::EnterTarotCardUII() { OpenFullScreen(TarotCardUI); }
void GameManage::EnterChooseRoomUI() { PlayBackground(EffectSoundType::FANGJIANBUZHI); }
// With isOpen false the screen is still created, only inactive. The flag does not close one that
// is already open. The pet pages and OpenChouJiang treat it the same way.
void GameManage::OpenFanwai(bool isOpen, const Ref<Node>& par) { OpenFullScreen(fanwai, par, isOpen); }
void GameManage::OpenPetAdopt(bool isOpen, const Ref<Node>& par) { OpenFullScreen(PetAdoptUI, par, isOpen); }
void GameManage::OpenPetHall(bool isOpen) { OpenFullScreen(PetHallUI, {}, isOpen); }
void GameManage::OpenCardiacValueInterface(const Ref<Node>& parent) {
  Open(_cardiacValueInterface_Pre, parent);
}
void GameManage::CreateNewMessageTips() { Open(NewMessageTips); }
void GameManage::NewUnreadNotification() { CreateNewMessageTips(); }

void GameManage::OpenChouJiang(bool isOpen, const Ref<Node>& par) {
  BuriedPointFunc(302);
  OpenFullScreen(ChouJiang, par, isOpen);
}

void GameManage::EnterChatUI() {
  if (Show(ChatUI)) StopBackground();
}

void GameManage::EnterMessageUI() {
  if (!Show(MessageUI)) return;
  StopBackground();
  // With the home page showing, the player came from there and not from a story step, so no stage
  // is set up.
  if (_HouseUI && _HouseUI->active()) return;
  // The chapter comes from the archive but the step from the running game. Chapter 5 at step 3
  // gives stage 4.
  const int stage = ChatStageAt(ArchiveData.curChapter, curStep);
  ReceiveDialogueCardiacValue(stage);
  RoleOf<MessageScreen>(MessageUI)->InitStageData(stage, false);
}

// For callers that know the stage themselves. The cardiac value is received before the screen is
// shown, so a missing screen does not hold it back.
void GameManage::NewEnterMessageUI(int ChatStage, Action func) {
  ReceiveDialogueCardiacValue(ChatStage);
  Log("信息ID:{}", ChatStage);
  // Nobody can leave a chat that never opened, so func is posted here to let the caller go on.
  if (!Show(MessageUI)) return Post(func);
  const Ref<MessageScreen> messages = RoleOf<MessageScreen>(MessageUI);
  messages->InitStageData(ChatStage, false);
  // The screen is reused, so this replaces the callback of an earlier visit.
  messages->LeaveChat_Callback = func;
  StopBackground();
}

void GameManage::PlayerShare(Picture picture) {
  if (Show(ShareUI)) RoleOf<ShareCard>(ShareUI)->SetIcon(picture);
}

void GameManage::OpenExchangeInterface(Item item, Callback<int> successC, Callback<int> failureC,
                                       const Ref<Node>& parent) {
  if (const auto dialog = RoleOf<ExchangeDialog>(Open(_exchangeInterface_Pre, parent)))
    dialog->InitExchange(item, successC, failureC);
}

void GameManage::OpenDailyCollectionInterface(Callback<bool> callback, const Ref<Node>& parent) {
  if (const auto dialog = RoleOf<CheckInDialog>(Open(_dailyCollectionInterface_Pre, parent)))
    dialog->InitDailyCollection(callback);
}

// A chapter whose reward was already received answers false without opening anything, as does a
// screen that fails to open. Otherwise the callback is handed to the screen.
void GameManage::OpenBillingInterface(int chapterID, Callback<bool> callback, const Ref<Node>& parent,
                                      bool over_page) {
  if (ArchiveData.ReceivedLevels.Contains(chapterID)) return callback(false);
  const auto screen = RoleOf<RewardScreen>(Open(_billingInterface_Pre, parent));
  if (!screen) return callback(false);
  // Set before ReceiveChpater, so that it is in place whenever the screen answers.
  screen->ReceiveItemsCallback = callback;
  screen->ReceiveChpater(chapterID);
  if (over_page) screen->StandOverPage();
}

void GameManage::OpenInsufficientInterface(int type, const Ref<Node>& parent, Action func, Picture picture) {
  const auto notice = RoleOf<ShortageNotice>(Open(_Insufficient_Pre, parent));
  // func normally runs when the notice closes; without a notice it is posted, so the caller is not
  // left waiting.
  if (!notice) return Post(func);
  notice->Show(type, picture);
  notice->CloseUICallback = func;
}

void GameManage::ShowPetPopupUI(PetPopupType type, int commonParams, Action callBack) {
  if (const auto dialog = RoleOf<PetDialog>(Open(PetPopupUI))) dialog->ShowUI(type, commonParams, callBack);
}

// Before the home page has been prepared there is nothing to update, so the flag keeps the
// reminder.
void GameManage::NewUnreadRemind() {
  if (const auto home = RoleOf<HomeScreen>(_HouseUI)) return home->UpdateMessageTips(true);
  isNewUnreadRemind = true;
}

// The handle from Start is not kept, so the caller has no means of cancelling. The action must
// cope with whatever has changed by the time it runs.
void GameManage::DelayDo(float times, Action action) { Game().Start(RunAfter(times, std::move(action))); }

}  // namespace sixkeys
