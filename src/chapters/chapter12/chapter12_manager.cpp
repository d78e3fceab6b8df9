// Chapter 12: a comic, a chat, and the dating show with the screen on its side. Its steps are in its scene.
#include "chapters/common/step_machine.h"
#include "minigames/blind_date/blind_date_controller.h"

namespace sixkeys {

class Chapter12Manager : public StepMachine {
  void OnPageShown(const Ref<Node>& page) override {
    if (const auto show = page->Get<BlindDate_Controller>())
      show->CloseUICallback = Own(&Chapter12Manager::NotifyEnterNextStep);
  }
};
COMPONENT(Chapter12Manager, StepMachine);

}  // namespace sixkeys
