// The small dialogs around the game: no network, a message, quitting, a refused permission, and the frame of
// a feed advertisement. The core opens them and knows them by their roles.
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/screens/interface_controller.h"
#include "core/screens/opening.h"
#include "engine/engine.h"

namespace sixkeys {
namespace {

void Remove(Ref<Node> dialog) { CloseScreen(dialog); }

// A dialog whose card "bg" leaves by its tween "3". Without that tween it stays open.
class ClosingDialog : public Component {
 protected:
  void StartClosing() {
    const Ref<Tweener> close = Tweener::WithId(Find("bg"), "3");
    if (!close || std::exchange(closing_, true)) return;
    close->on_complete.Add(Own([this] {
      Log("播放关闭动画播放完成");
      Delay(kSecondsAfterTween, &ClosingDialog::CloseSelf);
    }));
    close->Play();
  }

 private:
  static constexpr float kSecondsAfterTween = 0.2f;
  virtual void CloseSelf() = 0;

  bool closing_ = false;
};

class NetworkErrorController : public ClosingDialog, public ReconnectDialog {
  void Init(Action reconnect) override { Reconnect = reconnect; }
  void Click_But_Reconnect() { StartClosing(); }
  // Gives up trying: offline, the screen that asked could not be left otherwise.
  void Click_But_Close() {
    Reconnect = {};
    StartClosing();
  }

  // The host lets go first, so that a retry which fails at once gets a new dialog.
  void CloseSelf() override {
    InterfaceController::_instance ? InterfaceController::_instance->CloseNetworkErrorInterface()
                                   : Remove(node());
    Reconnect();
  }

  Action Reconnect;
  METHODS(Click_But_Reconnect, Click_But_Close);
};
COMPONENT(NetworkErrorController, Component);

class PublicWindow : public ClosingDialog, public MessageWindow {
  void Initial(std::string showStr, Action starAction, Action endAction) override {
    Find<Text>("bg/Text")->SetText(std::move(showStr));
    _endAction = endAction;
    if (const Ref<Tweener> open = Tweener::WithId(Find("bg"), "1")) open->on_complete.Add(starAction);
    Find("bg")->SetActive(true);
  }

  void DestroySelf() { StartClosing(); }

  void CloseSelf() override {
    Remove(node());
    _endAction();
  }

  Action _endAction;
  METHODS(DestroySelf);
};
COMPONENT(PublicWindow, Component);

class QuitGameInterfaceController : public Component {
  void Click_But_ReturnGame() {
    if (InterfaceController::_instance) InterfaceController::_instance->CloseQuitGameInterface();
    Remove(node());
  }

  void Click_But_QuitGame() {
    Click_But_ReturnGame();
    Game().QuitGame();
  }

  METHODS(Click_But_ReturnGame, Click_But_QuitGame);
};
COMPONENT(QuitGameInterfaceController, Component);

class GetPermissionFailed : public Component, public PermissionDialog {
  void InitText(int type) override {
    static const Map<int, std::string> kPrompts = {{1, "下载失败，要打开手机相关权限才行哦！是否重新授权？"},
                                                   {2, "分享失败，要打开手机相关权限才行哦！是否重新授权？"}};
    Text_->SetText(kPrompts.Contains(type) ? kPrompts.At(type) : "获取权限失败，是否重新授权？");
  }

  void Click_But_Confire() { Answer(ConfireCallback); }
  void Click_But_Cancel() { Answer(CancelCallback); }

  void Answer(const Action& answer) {
    Remove(node());
    answer();
  }

  Ref<Text> Text_;
  FIELDS(Text_);
  METHODS(Click_But_Confire, Click_But_Cancel);
};
COMPONENT(GetPermissionFailed, Component);

class FeedADFusionController : public Component, public FeedAdFrame {
  void InitUI(int uiType) override {
    _icon_1->SetActive(uiType == 1);
    _icon_2->SetActive(uiType == 2);
  }

  Ref<Node> _icon_1, _icon_2;
  FIELDS(_icon_1, _icon_2);
};
COMPONENT(FeedADFusionController, Component);

}  // namespace
}  // namespace sixkeys
