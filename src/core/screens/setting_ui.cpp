// The settings screen: sound, the home page's night look, the terms of service, and clearing the game.
#include "core/config_data.h"
#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/screens/general_tips.h"
#include "core/screens/interface_controller.h"
#include "engine/device/device.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"

namespace sixkeys {
namespace {

// Each switch is a pair of nodes, one for on and one for off, and what they show is read from the
// saved archive and not kept here. A tap saves the new value and then redraws all the pairs.
// Clearing the game and refusing the terms both go through a question first.
class SettingUI : public Component {
  void OnCreated() override {
    const std::string channel = GetChannelName();
    // Builds for these three channels show no QR codes. The channel is fixed for a run, so
    // checking once at creation is enough.
    if (channel == "oppo" || channel == "vivo" || channel == "m4399")
      for (const Ref<Node>& code : _qRCode) code->SetActive(false);
  }

  void OnEnabled() override {
    // Done at each enabling, so the screen shows the present values when it comes back.
    ShowSwitches();
    id->SetText(GameDataController::LoginInfo.ObjectID);
    // The whole row goes when there is no ID, so no bare label or copy button for an empty text is
    // left.
    Find("Column/Profile/ID")->SetActive(!id->text().empty());
    if (!Game().Icon_Path.empty() && OnlineServices::Current)
      OnlineServices::Current->DownloadPicture(Game().Icon_Path, Own(&SettingUI::ShowAvatar));
  }

  void ShowAvatar(Picture avatar) {
    // A download that brought nothing leaves the picture that was there.
    if (avatar) Image_Icon->picture = avatar;
  }

  void ShowSwitches() {
    // Sets both nodes from one value, so exactly one look of a pair is showing.
    const auto show = [](bool on, const Ref<Node>& when_on, const Ref<Node>& when_off) {
      when_on->SetActive(on);
      when_off->SetActive(!on);
    };
    const GameSaveData& archive = Game().ArchiveData;
    show(archive.Music, Bt_OpenMusic, Bt_CloseMusic);
    show(archive.Sound, Bt_OpenSound, Bt_CloseSound);
    show(archive.isOpenSummerFlaming, But_OpenSF, But_CloseSF);
  }

  // A switch's other look comes up under the finger, and the second tap of a quick double tap would switch it
  // straight back.
  void ShowSwitched(const Ref<Node>& when_on, const Ref<Node>& when_off) {
    ShowSwitches();
    for (const Ref<Node>& look : {when_on, when_off}) HoldTapsIn(look);
  }

  void SwitchMisicValue(bool isOpen) {
    // Saving has to come first, because ShowSwitched reads the value back from the archive. The
    // other two switches keep the same order.
    Game().SaveMusicData(isOpen);
    ShowSwitched(Bt_OpenMusic, Bt_CloseMusic);
  }

  void SwitchSoundValue(bool isOpen) {
    Game().SaveSoundData(isOpen);
    ShowSwitched(Bt_OpenSound, Bt_CloseSound);
  }

  void SwitchSummerFlaming(bool isOpen) {
    Log("切换夏日萤辉 + {}", isOpen ? "True" : "False");
    Game().SaveSummerFlaming(isOpen, ConfigData::GetCurDateTime());
    ShowSwitched(But_OpenSF, But_CloseSF);
  }

  void CopyID() { TheDevice().SetClipboard(id->text()); }

  void OnClickLogoutAccount() {
    // The empty labels keep the template's wording, the empty second action makes cancelling do
    // nothing more than close, and type 0 leaves the buttons in place.
    UIGeneralTipsController::Open(node()->parent())
        ->InitValue("清除数据，一旦清除，账号相关数据无法找回，清除数据后请重启游戏，是否清除数据。", "", "",
                    Own(&SettingUI::ConfirmLogoutAccount), {}, 0);
  }

  void ConfirmLogoutAccount() {
    // Leaves without entering the home page, unlike CloseSelf, since the player is told to restart
    // after clearing.
    Game().LogoutAccount();
    CloaseUI();
  }

  void OnClickTermsOfService() {
    InterfaceController::_instance->OpenPrivacyInterface(Own(&SettingUI::TermsOfServiceUICallback),
                                                         node()->parent());
  }

  void TermsOfServiceUICallback(bool agreed) {
    if (agreed) return;
    // Here the confirm button means agreeing after all and has no action, so it just closes the
    // question. Cancel quits the game. Type 1 swaps their places.
    UIGeneralTipsController::Open(node()->parent())
        ->InitValue("不同意此协议，我们将无法为您提供服务，并将立刻退出游戏。", "同意", "退出游戏", {},
                    Own(&SettingUI::QuitGame), 1);
  }

  void QuitGame() {
    Log("玩家不同意隐私协议，选择退出游戏。");
    Game().QuitGame();
  }

  void CloseSelf() {
    Game().EnterHouseUI();
    CloaseUI();
  }

  void CloaseUI() {
    // Hidden first, so the screen is out of sight even if the destruction takes effect later.
    SetActive(false);
    Destroy(node());
  }

  List<Ref<Node>> _qRCode;
  Ref<Node> Bt_OpenMusic, Bt_CloseMusic, Bt_OpenSound, Bt_CloseSound, But_OpenSF, But_CloseSF;
  Ref<Image> Image_Icon;
  Ref<Text> id;
  FIELDS(_qRCode, Bt_OpenMusic, Bt_CloseMusic, Bt_OpenSound, Bt_CloseSound, But_OpenSF, But_CloseSF,
         Image_Icon, id);
  METHODS(SwitchMisicValue, SwitchSoundValue, SwitchSummerFlaming, CopyID, OnClickLogoutAccount,
          OnClickTermsOfService, CloseSelf);
};
COMPONENT(SettingUI, Component);

}  // namespace
}  // namespace sixkeys
