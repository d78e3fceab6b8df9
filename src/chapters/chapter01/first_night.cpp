// Her first night: she flicks the lamp, and day breaks once she has left it alone for a while.
#include "chapters/common/stepped_chapter.h"
#include "core/audio.h"
#include "core/game_manage.h"

namespace sixkeys {

class GuoduController : public Component {
  // Lights the lamp without PressSwitch, so the wait for daybreak starts only with her first
  // press.
  void OnStarted() override { SwitchLamp(true); }

  void OpenLight() { PressSwitch(true); }
  void CloseLight() { PressSwitch(false); }

  // Each press drops the wait in progress and begins a new one. At 3 seconds, presses at 0 and 2
  // bring the day at 5 and not at 3.
  void PressSwitch(bool on) {
    SwitchLamp(on);
    daybreak_.Stop();
    daybreak_ = Delay(timePass_stand, &GuoduController::PlaySwitchToDaytine);
  }

  // The button on show is the one that undoes the present state: a lit lamp comes with
  // Button_TurnOff.
  void SwitchLamp(bool on) {
    PlayEffect(EffectSoundType::KAIGUANANNIU);
    for (const Ref<Node>& lit : {Image_LightOn, Button_TurnOff}) lit->SetActive(on);
    for (const Ref<Node>& dark : {Image_LightOff, Button_TurnOn}) dark->SetActive(!on);
  }

  // Both buttons go first, since a press during daybreak would switch the lamp again and start
  // another wait.
  void PlaySwitchToDaytine() {
    Button_TurnOn->SetActive(false);
    Button_TurnOff->SetActive(false);
    Image_LightBaitian->SetActive(true);
    PlayEffect(EffectSoundType::KAIGUAN);
    Get<Animator>()->Play("GIF", 0);
    Get<Animator>()->Play("LightOnSwitch", 1);
  }

  // The lamp pictures stay as they were during the daybreak and are hidden only here, when the
  // button for going on appears.
  void PlaySwitchToDayTineEnd() {
    Log("PlaySwitchToDayTineEnd");
    Image_LightOn->SetActive(false);
    Image_LightOff->SetActive(false);
    Button_DaytimeShow->SetActive(true);
  }

  void EnterNext() { ending_.Run(node()->parent(), Own(&GuoduController::BillingInterfaceCallback)); }

  // After Destroy it uses no member of this object, only Game(), and later additions should keep
  // to that.
  void BillingInterfaceCallback() {
    SetActive(false);
    Destroy(node());
    Game().EnterPlayingCardsUI();
  }

  Ref<Node> Image_LightOn, Image_LightOff, Image_LightBaitian, Button_TurnOn, Button_TurnOff,
      Button_DaytimeShow;
  float timePass_stand = 3;
  FIELDS(Image_LightOn, Image_LightOff, Image_LightBaitian, Button_TurnOn, Button_TurnOff, Button_DaytimeShow,
         timePass_stand);
  METHODS(OpenLight, CloseLight, PlaySwitchToDayTineEnd, EnterNext);

  Running daybreak_;
  ChapterEnding ending_;
};
COMPONENT(GuoduController, Component);

}  // namespace sixkeys
