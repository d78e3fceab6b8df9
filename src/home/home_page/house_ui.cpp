/*
 * Runs the home page: its day or night look, the entries and badges the player's progress allows,
 * and the taps that lead to other screens. OnEnabled works all of this out anew from the archive,
 * the pet data and stored flags, so a screen that returns here need not report what it changed.
 * The order of its calls matters, since some steps read what earlier ones showed or hid. Most of
 * the handlers record the tap and open their target, and some then hide the page, which is
 * refreshed when it is shown again.
 */
#include "home/home_page/house_ui.h"

#include "core/audio.h"
#include "core/config_data.h"
#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/rules/daily.h"
#include "core/screens/canvas_setup.h"
#include "services/sdk/sdk_facade.h"
#include "story/tools/loading.h"
#include "story/tools/stored_flags.h"

namespace sixkeys {
namespace {

// Three hours, 10800 seconds, during which a look the player chose holds against the clock.
constexpr long long kManualLookSeconds = 3 * 3600;
constexpr float kEntrySpacing = 230;
// Set once the player has seen the page without side stories, so that their arrival is news to her.
constexpr char kFanWaiGuideDue[] = "FanWaiGuideDue";

// A reference to the live archive: assigning through it changes the data in place.
GameSaveData& Archive() { return Game().ArchiveData; }

bool OffersPet() { return Archive().comChapter > 1 && GetChannelName() != "huawei"; }

bool HasAdoptedPet() {
  // All three must be set; a record with only some of them counts as no adoption.
  const PetServerData& pet = GameDataController::PetServerInfo;
  return !pet.dogNickName.empty() && pet.partnerId != CardiacValueCharacterType::CardiacValue_None &&
         pet.dogId != PetDogType::None;
}

bool CheckInIsDue() { return IsNewDay(Archive().LastCheckInTime.value_or(""), ConfigData::GetCurTime()); }

}  // namespace

COMPONENT(HouseUI, Component);

// Empty means that the look should stay as it is. Switched at 20:00, the page keeps its look at
// 22:30 (9000 seconds), while at 23:00 the 10800 seconds are up and the clock says night. Without
// a readable switch time the clock decides at once. Night runs from 22:00 to 5:59.
std::optional<bool> NightByTheClock(DateTime now, std::string_view switched_at) {
  const std::optional<DateTime> switched = ConfigData::ParseDateTime(switched_at);
  if (switched && now.Seconds() - switched->Seconds() < kManualLookSeconds) return {};
  return now.hour > 21 || now.hour < 6;
}

void HouseUI::OnCreated() {
  Instance = this;
  Current = this;
  // Taken before SetSummerFlaming can replace the picture, as this is the only copy of the day
  // look to return to.
  InitImageBGSprite = ImageBG->picture;
  _discoverBtn->SetActive(false);
  _cDKEYBtn->SetActive(false);
}

void HouseUI::OnStarted() {
  if (std::exchange(Game().isNewUnreadRemind, false)) UpdateMessageTips(false);
  InitADLotteryShow();
}

void HouseUI::OnEnabled() {
  // Cleared on each showing, so the album guide appears only during the visit that raised it.
  album_guide_raised_ = false;
  _bt_Room->SetActive(Archive().comChapter > 0);
  if (!Archive().isClosePlayerChatTips) Game().SaveClosePlayerChatTips();
  guide_StartGame->SetActive(Archive().EnterGameNum < 4);
  SwitchSummerFlaming();
  InitCheckIn();
  // A page left open past midnight has a new check-in due, so the entry is also refreshed by the
  // date.
  Start(ConfigData::WatchTheDate(Own(&HouseUI::InitCheckIn)));
  UpdateShowTips();
  OpenPetEnterButton();
  // Must come before OpenPetGuide, which holds the pet's words back while the panel set here is
  // active.
  UpdateShowFanWai();
  OpenPetGuide();
  // Must follow UpdateShowTips, as it reads whether the lottery's tip is showing.
  UpdateFurnitureDraw();
  UpdateShowMainChat();
  ShowPetalAndCardiacValue();
  IsShowMyBtn();
}

// --- What the page shows

void HouseUI::ShowPetalAndCardiacValue() {
  const EncryptedData& purse = Game().EncryptedData();
  _showPetal->SetText(std::to_string(purse.PetalNum));
  _showCardiacValue->SetText(std::to_string(purse.CanUseCardiacValue));
  _showKeyValue->SetText(std::to_string(purse.KeyNum));
}

void HouseUI::SwitchSummerFlaming() {
  const std::optional<bool> night = NightByTheClock(Now(), Archive().SwitchSummerFlamingTime.value_or(""));
  // Writes only when the clock gives an answer that differs from the stored look. Otherwise the
  // stored look is simply shown.
  if (night && *night != Archive().isOpenSummerFlaming) Game().SaveSummerFlaming(*night, "");
  SetSummerFlaming();
}

void HouseUI::SetSummerFlaming() {
  const bool night = Archive().isOpenSummerFlaming;
  ImageBG->picture = night ? ImageBG_SummerFlaming->picture : InitImageBGSprite;
  by_day->SetActive(!night);
  by_night->SetActive(night);
  PlayBackground(night ? EffectSoundType::SHOUYEXIARIYEWAN : EffectSoundType::SOUYEQINGCHENGLIAOJIAO);
}

void HouseUI::InitCheckIn() { _but_CheckIn->SetActive(CheckInIsDue()); }

void HouseUI::UpdateShowTips() {
  _checkInTips->SetActive(Archive().LastCheckInTime.value_or("").empty());
  _chouJiangTips->SetActive(!Archive().LotteryTips);
}

void HouseUI::UpdateFurnitureDraw() {
  // The furniture badge gives way to the lottery's tip, so the two are not shown together.
  _jiaJuUpdeta->SetActive(GameTools::IsUpdateFurnitureDraw() && !_chouJiangTips->active_self());
  GameTools::SynchronizationUpdateFurnitureDraw();
}

void HouseUI::UpdateMessageTips(bool) { Image_tips->SetActive(false); }

// The home phone's entry is retired; the entries under it close the gap.
void HouseUI::UpdateShowMainChat() {
  // Also keeps the shift below to one time: OnEnabled comes here on each showing, and without this
  // the entries would climb another 230 every visit.
  if (!_bt_MainChat->active_self()) return;
  _bt_MainChat->SetActive(false);
  for (const Ref<Node>& entry : {_bt_CardiacValue, _bt_Room, _bt_FanWai, Find("Panel_FanwaiTips/Image"),
                                 Find("Panel_FanwaiTips/Bt_Fanwai")})
    entry->SetAnchoredPosition(entry->anchored_position() + Vec2{0, kEntrySpacing});
}

// --- The quick-entry panel

void HouseUI::chooseAlbumBut() {
  // A reference, so the assignment below changes the archive itself. With chapter 2 done, 0 and 1
  // become 2: the album is offered without its guide. Before that, 0 hides the album, and 1 shows
  // it with the guide and moves on to 2.
  int& tips = Archive().AlbumTipsType;
  if (Archive().comChapter >= 2 && tips <= 1) tips = 2;
  if (tips == 1) {
    // IsShowMyBtn opens the panel for a moment when the page appears, which already uses up the 1.
    // This flag remembers it, so the guide still shows when the player opens the panel herself.
    album_guide_raised_ = true;
    Game().UpdateAlbumTipsType(2);
  }
  guide_OpenAlbum->SetActive(album_guide_raised_);
  Bt_Album->SetActive(tips != 0);
}

void HouseUI::ShowBt_DressUp() { Bt_DressUp->SetActive(Archive().comChapter > 2); }

void HouseUI::IsShowMyBtn() {
  // Opened only to let the entries decide their own visibility. It must be read before the panel
  // closes again, since closing turns them all off.
  ShowFastEntry(true);
  Bt_MyInfo->SetActive(Bt_Album->active_self() || Bt_DressUp->active_self());
  ShowFastEntry(false);
}

void HouseUI::ShowFastEntry(bool open) {
  isOpenFastEentry = open;
  Image_MyInfo_BG->SetActive(open);
  // All go off first, and opening turns back on only those that the two calls below allow.
  for (const Ref<Node>& entry : {_bt_Taluo, Bt_DressUp, Bt_Album}) entry->SetActive(false);
  if (!open) return;
  ShowBt_DressUp();
  chooseAlbumBut();
}

// The entries open above the button, and a quick double tap would close them at once.
void HouseUI::Click_But_MyInfo() {
  Log("点击快速入口");
  ShowFastEntry(!isOpenFastEentry);
  if (isOpenFastEentry) TapOpened();
}

// --- Side stories

void HouseUI::UpdateShowFanWai() {
  const bool offered = Archive().comChapter > 2;
  const bool guide_due = GameTools::GetPreference(kFanWaiGuideDue) != 0;
  // Only a player seen here before the side stories were offered gets the guide. One whose first
  // visit comes with chapter 3 done finds the flag at 0 and sees the plain entry straight away.
  if (!offered && !guide_due) GameTools::SetPreference(kFanWaiGuideDue, 1);
  if (offered && GameDataController::HasUnseenFanWai()) ShowFanWaiTips(true);

  const bool guiding = offered && guide_due && !Archive().IsFanWaiGuide;
  _bt_FanWai->SetActive(offered && !guiding);
  Find("Panel_FanwaiTips")->SetActive(guiding);
  // Saved as soon as it is shown, so the next visit has the plain entry even if the guide was
  // never tapped.
  if (guiding) Game().SaveFanWaiGuide();
}

void HouseUI::ShowFanWaiTips(bool shown) {
  const Ref<Node> icon = _bt_FanWai->Find("Image");
  icon->Find("Image_point")->SetActive(shown);
  icon->Get<Animator>()->SetEnabled(shown);
  // Stopping the animator may leave the icon tilted, so it is set upright.
  icon->SetAngle(0);
}

void HouseUI::Click_But_FanWaiGuide() {
  _bt_FanWai->SetActive(true);
  // Hidden before OpenPetGuide, which would otherwise still find the panel active and keep the
  // pet's guide away.
  Find("Panel_FanwaiTips")->SetActive(false);
  OpenPetGuide();
}

void HouseUI::Click_But_FanWai() {
  Game().BuriedPointFunc(701);
  Game().OpenFanwai(true, node()->parent());
  // Going into the side stories ends their guide too.
  Click_But_FanWaiGuide();
  ShowFanWaiTips(false);
}

// --- The pet

void HouseUI::OpenPetEnterButton() { enterPetBtnOBj->SetActive(OffersPet()); }

// The pet's words wait while the side stories introduce themselves; leaving that guide brings them.
void HouseUI::OpenPetGuide() {
  if (!OffersPet()) return;
  const PetServerData& pet = GameDataController::PetServerInfo;
  PetGuide->SetActive(!pet.isCompleteHousePetGuide && pet.dogId == PetDogType::None &&
                      !Find("Panel_FanwaiTips")->active_self());
  InitLobbyPetEntry();
}

// Before an adoption the entry shows the husky. A pet file that cannot be read is reported where it is read.
void HouseUI::InitLobbyPetEntry() {
  // At most one of the three entries shows; a breed other than these shows none.
  const PetDogType breed = HasAdoptedPet() ? GameDataController::PetServerInfo.Breed() : PetDogType::Hashiqi;
  lobbyPetEntryHSQ->SetActive(breed == PetDogType::Hashiqi);
  lobbyPetEntryKJ->SetActive(breed == PetDogType::Keji);
  lobbyPetEntrySMY->SetActive(breed == PetDogType::Samoye);
}

void HouseUI::Click_But_Pet() {
  // Marked and saved before either way on, so the guide does not return even if the player leaves
  // without adopting.
  GameDataController::PetServerInfo.isCompleteHousePetGuide = true;
  Game().SavePetData();
  Game().BuriedPointFunc(601);
  PetGuide->SetActive(false);
  if (!HasAdoptedPet()) return Game().OpenPetAdopt(true, node()->parent());
  // Only the hall needs the music stopped, the screen turned and the canvas changed. Adoption,
  // above, opens over the page as it is.
  StopBackground();
  ScreenSwitchHorizontalVertical::Instance()->SwitchHorizontal_Start(GetInParents<CanvasScaler>());
  GetInParents<CanvasMainSetting>()->SetCanvasRenderModeToScreenSpaceCamera();
  Game().OpenPetHall(true);
}

// --- The other entries

void HouseUI::Click_But_ClickRoom() {
  Game().BuriedPointFunc(1);
  Game().ClickRoom(false);
}

void HouseUI::Click_But_Chapter() {
  Game().BuriedPointFunc(2);
  Game().EnterChapterUI();
  // Hidden, not destroyed: showing it again runs OnEnabled, which brings the page up to date.
  SetActive(false);
}

void HouseUI::Click_But_Taluo() {
  Game().BuriedPointFunc(3);
  Game().EnterTarotCardUII();
}

void HouseUI::Click_But_Setting() {
  Game().BuriedPointFunc(4);
  Game().EnterSettingUI();
  SetActive(false);
}

void HouseUI::Click_But_Album() {
  Game().BuriedPointFunc(5);
  Game().EnterAlbumUI();
  SetActive(false);
}

void HouseUI::Click_But_Room() {
  Game().BuriedPointFunc(7);
  Game().EnterRoom_IndependentEntrance();
  SetActive(false);
}

void HouseUI::Click_But_DressUp() {
  Game().BuriedPointFunc(8);
  Game().EnterDressUp_IndependentEntrance();
  SetActive(false);
}

void HouseUI::Click_But_CardiacValue() {
  Game().BuriedPointFunc(300);
  Game().OpenCardiacValueInterface(node()->parent());
}

void HouseUI::Click_but_CheckIn() {
  Game().BuriedPointFunc(320);
  _checkInTips->SetActive(false);
  // The story's gate leads here on any day. A check-in already done is not offered again: its video would
  // be watched for nothing.
  if (!CheckInIsDue()) return GameTools::OpenPublicWindow(node(), "今天已经签到过了，明天再来吧。");
  const Callback<bool> answered = Own([this](bool isSuccess) {
    // A check-in that did not succeed leaves the entry in place for another try.
    if (isSuccess) _but_CheckIn->SetActive(false);
  });
  Game().OpenDailyCollectionInterface(answered, node());
}

void HouseUI::OpenChouJiang() {
  // Set first, so that UpdateShowTips hides the lottery's tip and UpdateFurnitureDraw can then
  // give its place to the furniture badge.
  Archive().LotteryTips = true;
  UpdateShowTips();
  UpdateFurnitureDraw();
  Game().OpenChouJiang(true, node()->parent());
}

void HouseUI::Click_But_MessageTips() {
  UpdateMessageTips(false);
  Ref<Node> mailbox = node()->parent()->TryFind("MailboxUI");
  if (!mailbox) {
    mailbox = Instantiate(_mailbox_Pre, node()->parent());
    // The name is what TryFind looks for on the next tap; without it each tap would make another
    // mailbox.
    mailbox->name = "MailboxUI";
  }
  mailbox->SetActive(true);
}

void HouseUI::Click_But_Chat() {
  Game().BuriedPointFunc(196);
  // One chat is kept and reused until LeaveChat_Callback destroys it.
  if (!_characterChat) _characterChat = Instantiate(_characterChat_Pre, node()->parent());
  _characterChat->SetActive(true);
  _characterChat->Find("MessageList_New")->SetActive(true);
  SetActive(false);
}

void HouseUI::LeaveChat_Callback() {
  SetActive(true);
  // Emptied along with the destruction, so the next tap on the chat makes a new one.
  Destroy(std::exchange(_characterChat, {}));
}

void HouseUI::ClickDiscoverBtn() { SdkBase::instance->ShowGameRecommendView(BuildSetting("RecommendCode")); }

}  // namespace sixkeys
