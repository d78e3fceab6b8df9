// The home page's advertisement wheel and its contact, promotion and hint pop-ups.
#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/screens/interface_controller.h"
#include "core/tables.h"
#include "engine/device/device.h"
#include "home/home_page/house_ui.h"
#include "home/popup_cards.h"
#include "story/tools/loading.h"
#include "story/tools/stored_flags.h"

namespace sixkeys {
namespace {

// Holds 1 once ECDKEYCopy has run; CloseCDKEYPopUp reads it to decide whether the entry stays.
constexpr char _CDKEYSaveName[] = "IS_SAVE_CDKEY";
// The id that reports a failure. Any other id is counted as a use of the wheel.
constexpr int kActivityFailed = 2;
constexpr int kDefaultActivityPetals = 4;

}  // namespace

// --- The advertisement wheel

void HouseUI::InitADLotteryShow() {
  // Bt_MyInfo moves into the place of the hidden entry, so no gap is left. Running this twice
  // changes nothing more, so both OnStarted and TuiAADCallback may call it.
  _bt_ADLottery->SetActive(false);
  Bt_MyInfo->SetLocalPosition(_bt_ADLottery->local_position());
}

// This build has no advertisement activity to start, so TuiAADCallback is never answered.
void HouseUI::Click_But_ADLottery() {
  Log("houseUI 点击打开广告转盘");
  Game().UpdateTuiAUseNumAccordingToTime();
  Game().BuriedPointFunc(802);
}

void HouseUI::TuiAADCallback(int id, std::string scr) {
  Log("推啊回调 id:{}", id);
  Log("推啊回调 scr:{}", scr);
  // Leaves before the count is touched, so a failed activity costs the player no use.
  if (id == kActivityFailed) return Game().BuriedPointFunc(804);
  const AuditSettings& settings = GameDataController::AuditSettingsInfo;
  // This use is counted in: with 2 stored and a limit of 3, uses is 3 and the entry is hidden at
  // once. The stored opening time is passed back unchanged.
  const int uses = Game().ArchiveData.UseTuiANum + 1;
  Game().SaveTuiaData(uses, Game().ArchiveData.OpenTuiATime);
  if (uses >= settings.UseTuiaADNum) InitADLotteryShow();
  Game().BuriedPointFunc(803);
  // An empty answer has already been counted as a use, but earns no petals.
  if (scr.empty()) return Game().BuriedPointFunc(806);

  // A setting of zero or less falls back to 4 petals.
  const int petals =
      settings.TuiaADRewardPetalNum > 0 ? settings.TuiaADRewardPetalNum : kDefaultActivityPetals;
  Game().ObtainPetal({}, petals, true);
  InterfaceController::_instance->OpenNotifyGetCurrencyTipsInterface(node(), NewItemType::Petal, petals);
  Game().BuriedPointFunc(805);
}

// --- Contacts

void HouseUI::OpenContactWayPopUp() { OpenCard(_contactWayPopUpTra); }

void HouseUI::CloseContactWayPopUp() { CloseCard(_contactWayPopUpTra); }

void HouseUI::CopyID(int index) {
  // Index 0, 1 or 2 picks a contact in this order; an index outside the list puts an empty text on
  // the clipboard.
  const List<Ref<Text>> contacts{_qqText, _qqTwoText, _postboxText};
  TheDevice().SetClipboard(contacts.HasIndex(index) ? contacts[index]->text() : "");
  GameTools::OpenPublicWindow(node(), "复制成功");
}

// --- The promotion

void HouseUI::GetPrize() {
  const Tables& tables = *GameData_Def::Instance;
  for (const Ref<Node>& list : {_createParentOne, _createParentTwo}) {
    // Both lists show the same prizes. They are emptied first, or each opening of the pop-up would
    // add the rows again.
    list->DestroyChildren();
    for (int id : _prizeIds) {
      const ItemHomeInfo& prize = tables.GetHomeInfo(id);
      const Ref<Node> row = Instantiate(_prizeItemTra, list);
      row->SetActive(true);
      row->Find<Image>("IconBox/Icon")->picture = tables.GetItemIconInfo(prize.ShowIconID).ShowIcon;
      row->Find<Text>("Name")->SetText(prize.Name);
    }
  }
}

void HouseUI::OpenCDKEYPopUp() {
  GetPrize();
  OpenCard(_cDKEYPopUpTra);
  // Child 1 stays hidden until Download swaps it in for child 0.
  _cDKEYPopUpTra->Child(1)->SetActive(false);
  _cDKEYPopUpTra->Child(1)->SetScale(1);
  Game().BuriedPointFunc(906);
}

void HouseUI::Download() {
  TheDevice().OpenWebPage(path);
  _cDKEYPopUpTra->Child(0)->SetActive(false);
  _cDKEYPopUpTra->Child(1)->SetActive(true);
}

void HouseUI::CloseCDKEYPopUp(int index) {
  CloseCard(_cDKEYPopUpTra, index);
  // OnCreated hides this button, and closing the pop-up brings it up while the stored flag is 0.
  // After ECDKEYCopy has set the flag to 1, closing hides it.
  _cDKEYBtn->SetActive(GameTools::GetPreference(_CDKEYSaveName) == 0);
}

void HouseUI::ECDKEYCopy() {
  TheDevice().SetClipboard(_copyBtn->parent()->Find<Text>("Image/Text")->text());
  OpenHintPopUp("复制成功");
  GameTools::SetPreference(_CDKEYSaveName, 1);
  Game().BuriedPointFunc(907);
}

void HouseUI::ClickGetPrize() {
  for (int id : _prizeIds) Game().AddHomeList(id);
  // Saved once, after the last prize has been added.
  Game().SaveEncryptedDataToLocal();
  OpenHintPopUp("家具已经送到你的房间啦");
}

// --- The hint

void HouseUI::OpenHintPopUp(std::string str) {
  _hintPopUpTra->Find<Text>("ShoBox/Text")->SetText(std::move(str));
  OpenCard(_hintPopUpTra);
}

void HouseUI::CloseHintPopUp() { CloseCard(_hintPopUpTra); }

}  // namespace sixkeys
