// The way into the game: the start screen, and the end of the introduction.
#include "core/audio.h"
#include "core/game_manage.h"
#include "engine/ui/controls.h"

namespace sixkeys {
namespace {

// The start screen. Its message stays hidden and the start button shows until LoginGame takes
// over.
class Login : public Component {
  void OnCreated() override {
    message->SetActive(false);
    _kaiShi->SetActive(true);
  }

  void LoginGame() {
    Log("游戏启动");
    // The waiting screen goes up before the archive is loaded, and the start screen closes last,
    // so the player has something to look at throughout.
    Game().OpenWait_LoadingUI();
    Game().LoginCompletedLoadArchive();
    Game().CloseLoginUI();
  }

  void Click_but_OpenAD() {
    Game().RequestToOpenAd(Own(&Login::OpenADCallback), node(), ADSpaceType::ADSpace_None);
  }
  void OpenADCallback(bool watched) {
    // An advertisement that was not watched changes nothing.
    if (watched) _but_AD->SetActive(true);
  }
  void Click_but_PlayAudioEffect() { PlayEffect(EffectSoundType::ZhuanPan); }

  Ref<Text> message;
  Ref<Button> _kaiShi;
  Ref<Node> _but_AD;
  FIELDS(message, _kaiShi, _but_AD);
  METHODS(LoginGame, Click_but_OpenAD, Click_but_PlayAudioEffect);
};
COMPONENT(Login, Component);

class BeginController : public Component {
  void EnterGame() {
    // The home page is entered before the introduction goes, so no gap shows between them.
    Game().EnterHouseUI();
    SetActive(false);
    Destroy(node());
  }
  METHODS(EnterGame);
};
COMPONENT(BeginController, Component);

}  // namespace
}  // namespace sixkeys
