// Chapter 10: the strip of five days comes back after each of four interludes.
#include "chapters/chapter10/day_strip.h"
#include "chapters/common/step_machine.h"
#include "home/wardrobe/dress_up_controller.h"

namespace sixkeys {

class Chapter10Manager : public StepMachine {
  void OnPageShown(const Ref<Node>& page) override {
    if (const auto strip = page->Get<Strip_1_Chapter10_Controller>()) strip->EnterNextStep();
    if (const auto wardrobe = page->Get<DressUpController>()) {
      wardrobe->DressedCallback = Own(&Chapter10Manager::NotifyEnterNextStep);
      wardrobe->Notify_InitUI(StyleTyoe::Type_Japanese);
    }
  }
};
COMPONENT(Chapter10Manager, StepMachine);

}  // namespace sixkeys
