// The host of the dialogs that many screens share. It keeps at most one of each, above everything else.
#pragma once

#include <string>

#include "core/items.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"

namespace sixkeys {

class InterfaceController : public Component {
 public:
  static inline Ref<InterfaceController> _instance;

  // The root canvas of the scene the player is in.
  Ref<Node> GetPeakInterfaceTra() const;

  void OpenNetworkErrorInterface(Action reconnect, const Ref<Node>& parent);
  void CloseNetworkErrorInterface();
  // Also while it plays its closing.
  bool NetworkErrorShown() const { return _networkErrorInterface && _networkErrorInterface->active_self(); }
  // Answers true when the player agrees.
  void OpenPrivacyInterface(Callback<bool> callback, const Ref<Node>& parent);
  void ClosePrivacyInterface();
  void ClickLinkUrl(std::string url);
  void OpenQuitGameInterface();
  void CloseQuitGameInterface();
  void OpenADFailedInterface();
  void CloseADFailedInterface();
  void OpenFeedADFusionInterface(const Ref<Node>& parent, int uiType);
  void CloseFeedADFusionInterface();
  void OpenNotifyGetCurrencyTipsInterface(const Ref<Node>& parent, NewItemType currencyType, int num);
  void CloseNotifyGetCurrencyTipsInterface();
  void OpenConfirmTipsInterface(std::string tips, Action callback_Confirm, Action callback_Cancel = {});
  void CloseConfirmTipsInterface();

 private:
  void OnCreated() override { _instance = this; }
  void AnswerPrivacy(bool agreed);

  Ref<Node> _networkErrorInterface, _privacy, _quitGameInterface, _aDFailedInterface, _feedADFusion,
      _notifyGetCurrencyTips, _confirmTipsInterface;
  Callback<bool> PrivacyCallback;

  Template _networkErrorInterface_Pre, _privacy_Pre, _quitGameInterface_Pre, _aDFailedInterface_Pre,
      _feedADFusion_Pre, _notifyGetCurrencyTips_Pre, _confirmTipsInterface_Pre;
  FIELDS(_networkErrorInterface_Pre, _privacy_Pre, _quitGameInterface_Pre, _aDFailedInterface_Pre,
         _feedADFusion_Pre, _notifyGetCurrencyTips_Pre, _confirmTipsInterface_Pre);
  METHODS(OpenQuitGameInterface, OpenADFailedInterface, ClickLinkUrl);
};

// Opens the pet's screens on the main canvas.
struct UIBaseComponent {
  static Ref<Node> Parent();
  static Ref<Node> Open(const Template& screen);
  static bool IsOpen(const Ref<Node>& screen) { return static_cast<bool>(screen); }
  // At once. False when it was gone already.
  static bool Close(const Ref<Node>& screen);
};

}  // namespace sixkeys
