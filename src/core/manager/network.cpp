// Waiting for the network, the spinner, and the gate before pictures are saved or shared.
#include <charconv>

#include "core/game_manage.h"
#include "core/roles.h"
#include "core/screens/interface_controller.h"
#include "core/screens/opening.h"
#include "engine/base/strings.h"
#include "engine/device/device.h"

namespace sixkeys {
namespace {

constexpr int kNetworkTests = 5, kMillisecondsBetweenTests = 2000;

void ShowKeptDialog(Ref<Node>& dialog, const Template& original) {
  if (!dialog) dialog = OpenOnLayer(Layer::kDialog, original, Game().MainCanvas());
  dialog->SetActive(true);
}

std::optional<char32_t> EscapeAtStartOf(std::string_view text) {
  if (text.size() < 6 || !text.starts_with("\\u")) return {};
  unsigned code = 0;
  if (std::from_chars(text.data() + 2, text.data() + 6, code, 16).ptr != text.data() + 6) return {};
  return code;
}

// Takes the character off the text. Beyond the basic plane one is written as a pair of escapes.
std::optional<char32_t> TakeEscapedCharacter(std::string_view& text) {
  const std::optional<char32_t> first = EscapeAtStartOf(text);
  if (!first) return {};
  text.remove_prefix(6);
  if (*first < 0xD800 || *first > 0xDFFF) return first;
  const char32_t second = EscapeAtStartOf(text).value_or(0);
  if (*first >= 0xDC00 || second < 0xDC00 || second > 0xDFFF) return U'\uFFFD';
  text.remove_prefix(6);
  return 0x10000 + ((*first - 0xD800) << 10) + (second - 0xDC00);
}

}  // namespace

bool GameManage::CheckTheNetwork() const { return TheDevice().NetworkReachable(); }

void GameManage::NoNetworkOperation(Action action) {
  if (CheckTheNetwork()) return action();
  RetryLater(action);
}

// Every wait shares one spinner, which stays up from one try to the next: a new one, which fades in, would
// blink every two seconds. Once the network-error dialog is up, what fails waits with it for the player.
void GameManage::RetryLater(Action action) {
  if (NetworkErrorShown()) return reconnects_.push_back(action);
  Log("当前网络不可用，尝试第{}次连接", ++curRequestTimes);
  const int wait = ++last_network_wait_;
  network_waits_[wait] = action;
  if (curRequestTimes >= kNetworkTests) {
    curRequestTimes = 0;
    reconnects_.clear();
    for (const auto& [each, waiting] : std::exchange(network_waits_, {})) reconnects_.push_back(waiting);
    if (InterfaceController::_instance)
      InterfaceController::_instance->OpenNetworkErrorInterface(Own(&GameManage::TryWaitingAgain),
                                                                MainCanvas());
    return SettleSpinner();
  }
  SettleSpinner();
  DelayMs(kMillisecondsBetweenTests, [this, wait] {
    // The dialog has taken it.
    if (!network_waits_.Contains(wait)) return;
    const Action again = network_waits_.At(wait);
    network_waits_.Remove(wait);
    if (!CheckTheNetwork()) return RetryLater(again);
    // The spinner is settled only after the try, so that one which asks for it or fails keeps it.
    again();
    SettleSpinner();
  });
}

void GameManage::TryWaitingAgain() {
  for (const Action& again : std::exchange(reconnects_, {})) again();
}

bool GameManage::NetworkErrorShown() const {
  return InterfaceController::_instance && InterfaceController::_instance->NetworkErrorShown();
}

// Up while somebody asked for it or a wait is on, unless it would cover the network-error dialog.
void GameManage::SettleSpinner() {
  if ((!spinner_asked_ && network_waits_.empty()) || NetworkErrorShown()) return CloseScreen(Wait_LoadingUI);
  if (!Wait_LoadingUI)
    Wait_LoadingUI = OpenOnLayer(Layer::kSpinner, Wait_LoadingUI_Pre,
                                 InterfaceController::_instance->GetPeakInterfaceTra());
}

// Asked for under the network-error dialog, it is not kept: what waits then waits with the dialog and asks
// again when it is tried, and given up it would leave the spinner up for good.
void GameManage::OpenWait_LoadingUI(const Ref<Node>& parent) {
  if (NetworkErrorShown()) return;
  spinner_asked_ = true;
  const Ref<Node> place = parent ? parent : InterfaceController::_instance->GetPeakInterfaceTra();
  if (Wait_LoadingUI && Wait_LoadingUI->parent() != place) CloseScreen(Wait_LoadingUI);
  if (!Wait_LoadingUI) Wait_LoadingUI = OpenOnLayer(Layer::kSpinner, Wait_LoadingUI_Pre, place);
}

void GameManage::CloseWait_LoadingUI() {
  spinner_asked_ = false;
  SettleSpinner();
}

void GameManage::OpenLoginFailedUI(bool isAuthorization) {
  ShowKeptDialog(LoginFailedUI, LoginFailed_Pre);
  LoginFailedUI->Find("Zoom_H_login/Image_Authorization")->SetActive(isAuthorization);
  LoginFailedUI->Find("Zoom_H_login/Image")->SetActive(!isAuthorization);
}

void GameManage::CloseLoginFailedUI() {
  if (LoginFailedUI) LoginFailedUI->SetActive(false);
}

void GameManage::OpenNetworkInterruptionUI() {
  ShowKeptDialog(NetworkInterruptionUI, NetworkInterruption_Pre);
}

void GameManage::CloseNetworkInterruptionUI() {
  if (NetworkInterruptionUI) NetworkInterruptionUI->SetActive(false);
}

void GameManage::GetPermission_STORAGE(int type, const Ref<Node>& go, Action action) {
  ApplicationType = type;
  PermissionFailedShowParent = go;
  GetPermissionComeback = action;
  action();
}

void GameManage::ShowGetPermissionFailed() {
  const Ref<Node> parent = PermissionFailedShowParent ? PermissionFailedShowParent->parent() : MainCanvas();
  const auto dialog = RoleOf<PermissionDialog>(OpenOnLayer(Layer::kDialog, GetPermissionFailed_Pre, parent));
  if (!dialog) return;
  dialog->InitText(ApplicationType);
  dialog->ConfireCallback = Own(&GameManage::GetPermissionFromNew);
  dialog->CancelCallback = Own(&GameManage::GetPermissionGoAway);
}

void GameManage::GetPermissionFromNew() { GetPermissionComeback(); }
void GameManage::GetPermissionGoAway() { GetPermission_STORAGE(0, {}, {}); }

std::string GameManage::DeCode(std::string_view str) {
  std::string decoded;
  while (!str.empty()) {
    if (const std::optional<char32_t> character = TakeEscapedCharacter(str)) {
      decoded += FromCharacters({&*character, 1});
    } else {
      decoded += str.front();
      str.remove_prefix(1);
    }
  }
  return decoded;
}

}  // namespace sixkeys
