// A lock screen that a story page embeds (kit/NotificationPhone): each tap adds the next notification.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

struct NotificationPhoneData {
  std::string _showStr;  // "#" is a line break.
  Picture _icon;
  std::string _titleStr;
  // The card's button: its picture, its label and what it does.
  Picture _cliclSprite;
  std::string _clickStr;
  Signal<> _clickAction;
  FIELDS(_showStr, _icon, _titleStr, _cliclSprite, _clickStr, _clickAction);
};

class NotificationPhone : public Component {
 public:
  // `endAction` runs at one more tap after the last card; without it, `endActonTwo` runs with the last card.
  // The cards shown so far go, but the next tap goes on with the next notification.
  void Initial(Action endAction, Action endActonTwo = {});
  // Does nothing for a card that is not there.
  void OpenItemDot(int index, bool isOpen);
  void ClearItem();

 private:
  void MaskClick();
  void CreationItem(int index);
  void End(Action action);

  List<Ref<Node>> _notificationPhoneItems;
  Action _endAction, _endActionTwo;
  int _clickIntdex = 0;
  List<NotificationPhoneData> _notificationPhoneDatas;
  FIELDS(_notificationPhoneDatas);
};

}  // namespace sixkeys
