// The drawer at the side of the phone's chat, where each point is given, and saved, at once.
#include "core/audio.h"
#include "core/game_manage.h"
#include "engine/engine.h"

namespace sixkeys {

// One lead's row in the drawer. It keeps no points of its own: `HeartBeatValue` tells it when to
// read the saved ones again.
class HeartBeatRoleItem : public Component {
 public:
  void ResetItem(bool isOpen) {
    Find<Button>("Button_Add")->interactable = isOpen;
    // Leads are saved from 1 and rows count from 0, so row 0 reads key 1. A lead with no entry
    // shows 0.
    const int* points = Game().ArchiveData.CardiacData.Find(RoleIndex + 1);
    Find<Text>("Image_Role/Image_BG/Text")->SetText(std::to_string(points ? *points : 0));
  }

 private:
  void OnClick_Add();

  int RoleIndex = 0;
  FIELDS(RoleIndex);
  METHODS(OnClick_Add);
};
COMPONENT(HeartBeatRoleItem, Component);

class HeartBeatValue : public Component {
 public:
  void ChangeCardiacValue(int ID, int Num) {
    // A change that is refused leaves the drawer as it was.
    if (Game().ChangeCardiacValue(ID, Num)) setCardiacValueData();
  }

 private:
  // Showing it again restarts its animator, so it always comes back shut.
  void OnEnabled() override {
    setCardiacValueData();
    // Keeps the flag in step with the restarted animator; otherwise the first tap after reopening
    // could play "Close" on a shut drawer.
    SetOpened(false);
    ShowDescription(false);
  }

  void setCardiacValueData() {
    const int points = Game().EncryptedData().CanUseCardiacValue;
    unspent->SetText(std::to_string(points));
    // All rows are refreshed, not just the one tapped: giving the last point must turn off every
    // plus button.
    for (const Ref<HeartBeatRoleItem>& row : RoleItemList) row->ResetItem(points > 0);
  }

  void UpdateRightPanelOpenState(bool bNewState) {
    const Ref<Node> chat = Game().ChatUI;
    if (bNewState && !Game().ArchiveData.isNeedCircleOfFriends && chat && chat->active())
      chat->Send("OnClick_ClickAvatarTips");
    Get<Animator>()->Play(bNewState ? "Open" : "Close");
    // The flag turns as the animation starts, so a tap during it plays the opposite one.
    SetOpened(bNewState);
  }

  void SetOpened(bool opened) {
    bRightPanelIsOpened = opened;
    const Ref<Image> veil = Find<Image>("Panel");
    veil->color = {0, 0, 0, opened ? 0.6f : 0.01f};
    veil->takes_hits = opened;
    // Closing stops `BG_Button` at once, but opening leaves it alone: `OpenCollapseEnd` turns it
    // on.
    if (!opened) BG_Button->takes_hits = false;
  }

  void ShowDescription(bool shown) { Find("Panel/DescPanel")->SetActive(shown); }

  void OnClick_CollapseBtn() {
    Log("OnClick_CollapseBtn!!!");
    UpdateRightPanelOpenState(!bRightPanelIsOpened);
  }

  void OpenCollapseEnd() { BG_Button->takes_hits = true; }

  // The description's veil comes up under the finger, and a quick double tap would close it unread.
  void OnClick_DescBtn() {
    Log("OnClick_DescBtn!!!");
    ShowDescription(true);
    HoldTapsIn(Find("Panel/DescPanel"));
  }

  void OnClick_DescCloseBtn() {
    Log("OnClick_DescCloseBtn!!!");
    ShowDescription(false);
  }

  Ref<Image> BG_Button;
  List<Ref<HeartBeatRoleItem>> RoleItemList;
  Ref<Text> unspent;
  FIELDS(BG_Button, RoleItemList, unspent);
  METHODS(OnClick_CollapseBtn, OpenCollapseEnd, OnClick_DescBtn, OnClick_DescCloseBtn);

  bool bRightPanelIsOpened = false;
};
COMPONENT(HeartBeatValue, Component);

// Defined down here because it needs the whole of `HeartBeatValue`. The giving goes through that
// parent, so that the total and the other rows follow.
void HeartBeatRoleItem::OnClick_Add() {
  PlayEffect(EffectSoundType::JIAXINDONGZHI);
  Log("OnClick_Add!!!");
  GetInParents<HeartBeatValue>()->ChangeCardiacValue(RoleIndex + 1, 1);
  Game().BuriedPointFunc(181 + RoleIndex);
}

}  // namespace sixkeys
