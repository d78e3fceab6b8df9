#include "hub/phone/notification_phone.h"

#include "engine/ui/controls.h"

namespace sixkeys {
namespace {

void ShowIfAny(const Ref<Text>& label, const std::string& text) {
  label->SetActive(!text.empty());
  label->SetText(text);
}

void FillButton(const Ref<Node>& card, const NotificationPhoneData& data) {
  const Ref<Image> button = card->Find<Image>("ShowText/ClickBtn");
  const Ref<Text> label = button->Find<Text>("Text");
  const bool has_label = !data._clickStr.empty();
  ShowIfAny(label, data._clickStr);
  button->picture = data._cliclSprite;
  button->fit = has_label ? ImageFit::Stretch : ImageFit::Contain;
  button->color.a = data._cliclSprite ? 1 : 0;
  button->Get<Button>()->SetEnabled(!data._clickAction.empty());
  // As on a kit button, the label is white, but keeps the template's rose on the plain picture.
  if (data._cliclSprite && data._cliclSprite.path() != "ui/button_plain") label->color = {};
  // The button hangs to the right of the text.
  if (data._cliclSprite || has_label) card->Get<VerticalLayout>()->padding.right += button->node()->size().x;
}

void ShowData(const Ref<Node>& card, const NotificationPhoneData& data) {
  const Ref<Image> icon = card->Find<Image>("TitleBox/Icon");
  icon->picture = data._icon;
  icon->SetActive(static_cast<bool>(data._icon));
  ShowIfAny(card->Find<Text>("TitleBox/TitleText"), data._titleStr);
  card->Find("TitleBox")->SetActive(data._icon || !data._titleStr.empty());
  card->Find<Text>("ShowText")->SetText(ReplaceAll(data._showStr, "#", "\n"));
  FillButton(card, data);
}

}  // namespace

void NotificationPhone::Initial(Action endAction, Action endActonTwo) {
  _endAction = std::move(endAction);
  _endActionTwo = std::move(endActonTwo);
  Find<Button>("Mask")->on_click.Set(Own(&NotificationPhone::MaskClick));
  ClearItem();
}

void NotificationPhone::OpenItemDot(int index, bool isOpen) {
  if (_notificationPhoneItems.HasIndex(index))
    _notificationPhoneItems[index]->Find("ShowText/ClickBtn/Dot")->SetActive(isOpen);
}

void NotificationPhone::ClearItem() {
  for (const Ref<Node>& card : std::exchange(_notificationPhoneItems, {})) DestroyNow(card);
}

void NotificationPhone::MaskClick() {
  if (!_notificationPhoneDatas.HasIndex(_clickIntdex)) {
    if (_endAction) End(_endAction);
    return;
  }
  CreationItem(_clickIntdex++);
  if (!_endAction && _clickIntdex == _notificationPhoneDatas.count()) End(_endActionTwo);
}

void NotificationPhone::CreationItem(int index) {
  const Ref<ScrollView> list = Find<ScrollView>("Scroll View");
  const Ref<Node> card = Instantiate(Find("Item"), list->content);
  ShowData(card, _notificationPhoneDatas[index]);
  const Ref<Button> button = card->Find<Button>("ShowText/ClickBtn");
  button->on_click.Set(Own([=, this] { _notificationPhoneDatas[index]._clickAction(); }));
  // Under the mask a tap brings the next card, so the button looks as it works only once the mask has gone.
  button->interactable = !Find("Mask")->active();
  // The tap that brings the last card also lifts the mask, and a quick second one would press its button
  // before it was read.
  button->HoldTaps();
  card->SetActive(true);
  _notificationPhoneItems.push_back(card);
  RebuildLayout(list->content);
  list->SetVerticalPosition(0);
}

void NotificationPhone::End(Action action) {
  Find("Mask")->SetActive(false);
  for (const Ref<Node>& card : _notificationPhoneItems)
    card->Find<Button>("ShowText/ClickBtn")->interactable = true;
  action();
}

// The banner of a new message. Its animation plays whenever it is shown.
class Notification : public Component {
  void AnimEvent_NotificationEnd() { Destroy(node()); }
  METHODS(AnimEvent_NotificationEnd);
};

COMPONENT(NotificationPhone, Component);
COMPONENT(Notification, Component);

}  // namespace sixkeys
