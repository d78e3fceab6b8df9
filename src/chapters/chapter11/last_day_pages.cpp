// The small pages of the last day in Tokyo: waking up, the day going by, and the ride to the airport.
#include "chapters/common/step_machine.h"
#include "core/game_manage.h"
#include "engine/device/device.h"
#include "story/flow/page.h"

namespace sixkeys {

class Strip_1_Chapter11_Controller : public TiaoMan_Controller {
  static constexpr int kChatStage = 6;

  void OnStarted() override {
    Repeat(0.6f, 1, [] { TheDevice().Vibrate(); });
  }

  void Click_Image_bg() {
    CancelDelays();
    Image_bg->SetActive(false);
    Game().NewEnterMessageUI(kChatStage, Own(&Strip_1_Chapter11_Controller::ChatEndCallback));
    HideSelf();
  }

  void ChatEndCallback() {
    if (StepMachine::Instance) StepMachine::Instance->PlaySound();
    Image_bg_EarlyMorning->SetActive(true);
    But_next->SetActive(true);
    SetActive(true);
  }

  Ref<Node> But_next, Image_bg, Image_bg_EarlyMorning;
  FIELDS(But_next, Image_bg, Image_bg_EarlyMorning);
  METHODS(Click_Image_bg);
};
COMPONENT(Strip_1_Chapter11_Controller, TiaoMan_Controller);

// Its animation plays by itself, and ends the page.
NAMED_COMPONENT(GuoDu_Hone_Controller, TiaoMan_Controller);
NAMED_COMPONENT(TiaoMan_Chapter11, TiaoMan_Controller);

}  // namespace sixkeys
