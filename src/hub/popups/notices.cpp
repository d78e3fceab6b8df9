// The two notices: too little of a currency, or success; and a currency received.
#include "core/roles.h"
#include "core/tables.h"
#include "hub/popups/item_view.h"
#include "hub/popups/pop_up.h"

namespace sixkeys {
namespace {

// Show turns one of the three panels on and none off, so all three must be inactive beforehand.
class Insufficient : public PopUp, public ShortageNotice {
  void Show(int kind, const Picture& picture) override {
    (kind == kSuccessNotice ? chenggong : kind == kTooFewPetalsNotice ? huanban : yaoshi)->SetActive(true);
    // Shortages ignore the picture, and a success without one keeps the panel's own "Picture".
    if (kind != kSuccessNotice || !picture) return;
    chenggong->Find("Picture")->SetActive(false);
    chenggong->Find("Brought")->SetActive(true);
    chenggong->Find<Image>("Brought/Photo")->picture = picture;
  }
  void DestroySelf() { CloseSelf(); }
  // Runs from PlayCloseAnimEnd, after the closing tween and linger_, when the node is already
  // hidden and its destruction has been requested.
  void OnClosed() override { CloseUICallback(); }

  Ref<Node> huanban, yaoshi, chenggong;
  FIELDS(huanban, yaoshi, chenggong);
  METHODS(DestroySelf);
};
COMPONENT(Insufficient, PopUp);

Picture CurrencyIcon(NewItemType type) {
  if (const Picture icon = GameData_Def::Instance->GetSpriteCurrency(type)) return icon;
  // Used when the game data has no sprite for the type: CardiacValue takes 10001, Key 10003 and
  // every other type 10002.
  const int fallback = type == NewItemType::CardiacValue ? 10001 : type == NewItemType::Key ? 10003 : 10002;
  return GameData_Def::Instance->GetItemIconInfo(fallback).ShowIcon;
}

// Its opener destroys it.
class NotifyGetCurrencyTips : public Component, public CurrencyNotice {
  void InitUI(NewItemType type, int num, Action callback) override {
    CallBackFun = std::move(callback);
    _icon->picture = CurrencyIcon(type);
    _num->SetText(fmt::format("x{}", num));
  }
  void Click_But_Interface() {
    // Hidden before the callback, in which the opener may destroy this node; nothing here touches
    // the object afterwards.
    SetActive(false);
    CallBackFun();
  }

  Ref<Image> _icon;
  Ref<Text> _num;
  Action CallBackFun;
  FIELDS(_icon, _num);
  METHODS(Click_But_Interface);
};
COMPONENT(NotifyGetCurrencyTips, Component);

}  // namespace
}  // namespace sixkeys
