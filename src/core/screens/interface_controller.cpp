/*
 * Opens, reuses and closes the shared dialogs, keeping one handle for each. Opening takes one of
 * two paths: OpenAfresh replaces a dialog that is still up, while OpenOrMove keeps it and brings
 * it under the new parent. Their answer tells the caller whether buttons have to be wired, and the
 * close methods empty the handle again. UIBaseComponent at the end keeps no handles and leaves
 * them to its callers.
 */
#include "core/screens/interface_controller.h"

#include "core/game_manage.h"
#include "core/roles.h"
#include "core/screens/canvas_setup.h"
#include "core/screens/opening.h"
#include "engine/device/device.h"
#include "engine/ui/controls.h"

namespace sixkeys {
namespace {

// Both say whether there is a new dialog to fill in.
bool OpenAfresh(Ref<Node>& dialog, const Template& original, const Ref<Node>& parent) {
  // Closing first keeps the handle to a single dialog. If the template is missing, the handle
  // stays empty and the answer is false, so callers must not touch the dialog then.
  CloseScreen(dialog);
  dialog = OpenOnLayer(Layer::kDialog, original, parent);
  return static_cast<bool>(dialog);
}

bool OpenOrMove(Ref<Node>& dialog, const Template& original, const Ref<Node>& parent) {
  // A dialog that is still there already has its tap handlers. Answering false keeps callers from
  // adding them again, which would run an answer twice for one tap.
  if (!dialog) return OpenAfresh(dialog, original, parent);
  dialog->SetParent(parent);
  dialog->SetActive(true);
  return false;
}

void OnTap(const Ref<Node>& dialog, std::string_view button, Action action) {
  dialog->Find<Button>(button)->on_click.Add(std::move(action));
}

}  // namespace

Ref<Node> InterfaceController::GetPeakInterfaceTra() const {
  // The chapter's canvas comes first. The main canvas serves when that scene is not loaded or has
  // no marked root.
  const Ref<Node> canvas = CavasScalerContrller::RootCanvasOf(Game().EnterChapterName());
  return canvas ? canvas : Game().MainCanvas();
}

void InterfaceController::OpenNetworkErrorInterface(Action reconnect, const Ref<Node>& parent) {
  OpenOrMove(_networkErrorInterface, _networkErrorInterface_Pre, parent);
  // Runs for a reused dialog too, so that it gets the reconnect action of the latest call.
  if (const auto dialog = RoleOf<ReconnectDialog>(_networkErrorInterface)) dialog->Init(reconnect);
  Game().CloseWait_LoadingUI();
}

void InterfaceController::OpenPrivacyInterface(Callback<bool> callback, const Ref<Node>& parent) {
  // Stored before the early return, because the buttons of a dialog already open read this field
  // when tapped. The newest caller thus gets the answer.
  PrivacyCallback = callback;
  if (!OpenOrMove(_privacy, _privacy_Pre, parent)) return;
  OnTap(_privacy, "bg/Confirm", Own([this] { AnswerPrivacy(true); }));
  OnTap(_privacy, "bg/Cancel", Own([this] { AnswerPrivacy(false); }));
}

void InterfaceController::AnswerPrivacy(bool agreed) {
  // Closed before the callback runs, so that the callback finds no privacy dialog in its way when
  // it opens a question of its own, as the settings screen does on a refusal.
  ClosePrivacyInterface();
  PrivacyCallback(agreed);
}

void InterfaceController::ClickLinkUrl(std::string url) {
  Log("点击的超链接 url：{}", url);
  TheDevice().OpenWebPage(url);
}

void InterfaceController::OpenQuitGameInterface() {
  // No buttons are wired here, so the result of OpenAfresh is not needed.
  OpenAfresh(_quitGameInterface, _quitGameInterface_Pre, GetPeakInterfaceTra());
}

void InterfaceController::OpenADFailedInterface() {
  if (OpenOrMove(_aDFailedInterface, _aDFailedInterface_Pre, GetPeakInterfaceTra()))
    OnTap(_aDFailedInterface, "Image_bg", Own(&InterfaceController::CloseADFailedInterface));
  // It comes up where the video was closed, so the second tap of a quick double tap must not close it unread.
  if (_aDFailedInterface) _aDFailedInterface->Find<Button>("Image_bg")->HoldTaps();
}

void InterfaceController::OpenFeedADFusionInterface(const Ref<Node>& parent, int uiType) {
  CloseFeedADFusionInterface();
  // Opened without a layer of its own, unlike the dialogs above, so this code gives it no sorting
  // order over other canvases.
  _feedADFusion = OpenScreen(_feedADFusion_Pre, parent);
  if (const auto frame = RoleOf<FeedAdFrame>(_feedADFusion)) frame->InitUI(uiType);
}

void InterfaceController::OpenNotifyGetCurrencyTipsInterface(const Ref<Node>& parent,
                                                             NewItemType currencyType, int num) {
  // A notice still showing is replaced, not moved, so each one starts anew with its own currency
  // and number.
  if (!OpenAfresh(_notifyGetCurrencyTips, _notifyGetCurrencyTips_Pre, parent)) return;
  // The role can be used unchecked: the dialog exists at this point, and RoleOf fails loudly when
  // the component is lacking.
  RoleOf<CurrencyNotice>(_notifyGetCurrencyTips)
      ->InitUI(currencyType, num, Own(&InterfaceController::CloseNotifyGetCurrencyTipsInterface));
}

void InterfaceController::OpenConfirmTipsInterface(std::string tips, Action callback_Confirm,
                                                   Action callback_Cancel) {
  if (!OpenAfresh(_confirmTipsInterface, _confirmTipsInterface_Pre, GetPeakInterfaceTra())) return;
  _confirmTipsInterface->Find<Text>("bg/Tips")->SetText(std::move(tips));
  // It closes first, so that an answer may open another.
  const auto answer = [this](Action action) {
    return Own([this, action] {
      CloseConfirmTipsInterface();
      action();
    });
  };
  OnTap(_confirmTipsInterface, "bg/Confirm", answer(callback_Confirm));
  OnTap(_confirmTipsInterface, "bg/Cancel", answer(callback_Cancel));
}

// CloseScreen takes the handle by reference and empties it, so closing twice does no harm and the
// next opening makes a new dialog.
void InterfaceController::CloseNetworkErrorInterface() { CloseScreen(_networkErrorInterface); }
void InterfaceController::ClosePrivacyInterface() { CloseScreen(_privacy); }
void InterfaceController::CloseQuitGameInterface() { CloseScreen(_quitGameInterface); }
void InterfaceController::CloseADFailedInterface() { CloseScreen(_aDFailedInterface); }
void InterfaceController::CloseFeedADFusionInterface() { CloseScreen(_feedADFusion); }
void InterfaceController::CloseNotifyGetCurrencyTipsInterface() { CloseScreen(_notifyGetCurrencyTips); }
void InterfaceController::CloseConfirmTipsInterface() { CloseScreen(_confirmTipsInterface); }
COMPONENT(InterfaceController, Component);

Ref<Node> UIBaseComponent::Parent() { return Game().MainCanvas(); }

Ref<Node> UIBaseComponent::Open(const Template& screen) {
  const Ref<Node> opened = OpenScreen(screen, Parent());
  if (!opened) return {};
  // Position and scale are set here, so whatever the template was saved with does not count.
  opened->SetLocalPosition({});
  opened->SetScale(1);
  return opened;
}

bool UIBaseComponent::Close(const Ref<Node>& screen) {
  // Asked before the node is destroyed, since afterwards the handle could no longer tell whether
  // there had been one.
  const bool was_open = IsOpen(screen);
  DestroyNow(screen);
  return was_open;
}

}  // namespace sixkeys
