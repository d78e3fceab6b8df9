// The home page: the counters, the entries to every feature, their dots and guides, and the day or night
// look. It keeps no data: each showing reads the player's records again. Its pop-ups are in house_popups.cpp.
#pragma once

#include <optional>
#include <string>

#include "core/roles.h"
#include "engine/engine.h"

namespace sixkeys {

// What the clock asks of the look: night from 22:00 to 05:59. Nothing for three hours after a switch by hand.
std::optional<bool> NightByTheClock(DateTime now, std::string_view switched_at);

class HouseUI : public Component, public HomeScreen {
 public:
  static inline Ref<HouseUI> Instance;

  void ShowPetalAndCardiacValue() override;
  void SetSummerFlaming() override;
  void UpdateMessageTips(bool isNewMessage) override;
  void OpenPetEnterButton() override;
  void OpenPetGuide() override;
  void UpdateShowFanWai();

  void Click_But_Chapter() override;
  void Click_But_CardiacValue() override;
  void Click_but_CheckIn() override;
  void OpenChouJiang() override;

  // An advertisement activity's answer: `id` 2 if it did not open, and `scr` empty if the visit was cut
  // short.
  void TuiAADCallback(int id, std::string scr);

 private:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;

  void chooseAlbumBut();
  void ShowBt_DressUp();
  void SwitchSummerFlaming();
  void InitCheckIn();
  void UpdateShowTips();
  void UpdateFurnitureDraw();
  void UpdateShowMainChat();
  void InitLobbyPetEntry();
  void IsShowMyBtn();
  void ShowFastEntry(bool open);
  void ShowFanWaiTips(bool shown);

  void Click_But_ClickRoom();
  void Click_But_Taluo();
  void Click_But_Setting();
  void Click_But_Album();
  void Click_But_Room();
  void Click_But_DressUp();
  void Click_But_Chat();
  void Click_But_Pet();
  void Click_But_FanWai();
  void Click_But_FanWaiGuide();
  void Click_But_MessageTips();
  void Click_But_MyInfo();
  void ClickDiscoverBtn();
  void LeaveChat_Callback();

  void InitADLotteryShow();
  void Click_But_ADLottery();
  void OpenContactWayPopUp();
  void CloseContactWayPopUp();
  void CopyID(int index);
  void GetPrize();
  void OpenCDKEYPopUp();
  void Download();
  void CloseCDKEYPopUp(int index);
  void ECDKEYCopy();
  void ClickGetPrize();
  void OpenHintPopUp(std::string str);
  void CloseHintPopUp();

  Ref<Node> guide_StartGame, guide_OpenAlbum, _checkInTips, _chouJiangTips, _jiaJuUpdeta, Image_tips;
  Ref<Node> Image_MyInfo_BG, Bt_MyInfo, Bt_Album, Bt_DressUp, _bt_Taluo;
  Ref<Node> _bt_MainChat, _bt_CardiacValue, _bt_Room, _bt_FanWai, _bt_ADLottery, _but_CheckIn, _discoverBtn;
  Ref<Node> enterPetBtnOBj, PetGuide, lobbyPetEntryHSQ, lobbyPetEntryKJ, lobbyPetEntrySMY;
  Ref<Image> ImageBG, ImageBG_SummerFlaming;
  Ref<Node> by_day, by_night;  // What drifts over each background.
  Ref<Text> _showPetal, _showCardiacValue, _showKeyValue;
  Template _characterChat_Pre, _mailbox_Pre;

  Ref<Node> _contactWayPopUpTra, _cDKEYBtn, _cDKEYPopUpTra, _hintPopUpTra;
  Ref<Text> _qqText, _qqTwoText, _postboxText;
  Ref<Node> _copyBtn, _prizeItemTra, _createParentOne, _createParentTwo;
  List<int> _prizeIds;
  std::string path;  // The promoted app's store page.

  Picture InitImageBGSprite;
  Ref<Node> _characterChat;
  bool isOpenFastEentry = false;
  bool album_guide_raised_ = false;  // In this showing.

  FIELDS(guide_StartGame, guide_OpenAlbum, _checkInTips, _chouJiangTips, _jiaJuUpdeta, Image_tips,
         Image_MyInfo_BG, Bt_MyInfo, Bt_Album, Bt_DressUp, _bt_Taluo, _bt_MainChat, _bt_CardiacValue,
         _bt_Room, _bt_FanWai, _bt_ADLottery, _but_CheckIn, _discoverBtn, enterPetBtnOBj, PetGuide,
         lobbyPetEntryHSQ, lobbyPetEntryKJ, lobbyPetEntrySMY, ImageBG, ImageBG_SummerFlaming, by_day,
         by_night, _showPetal, _showCardiacValue, _showKeyValue, _characterChat_Pre, _mailbox_Pre,
         _contactWayPopUpTra, _cDKEYBtn, _cDKEYPopUpTra, _hintPopUpTra, _qqText, _qqTwoText, _postboxText,
         _copyBtn, _prizeItemTra, _createParentOne, _createParentTwo, _prizeIds, path);
  METHODS(Click_But_ClickRoom, Click_But_Chapter, Click_But_Taluo, Click_But_Setting, Click_But_Album,
          Click_But_Room, Click_But_DressUp, Click_But_Chat, Click_But_CardiacValue, Click_but_CheckIn,
          Click_But_Pet, Click_But_FanWai, Click_But_FanWaiGuide, OpenChouJiang, Click_But_MessageTips,
          Click_But_MyInfo, ClickDiscoverBtn, Click_But_ADLottery, OpenContactWayPopUp, CloseContactWayPopUp,
          LeaveChat_Callback, CopyID, OpenCDKEYPopUp, Download, CloseCDKEYPopUp, ECDKEYCopy, ClickGetPrize,
          CloseHintPopUp);
};

}  // namespace sixkeys
