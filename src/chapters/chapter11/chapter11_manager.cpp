// Chapter 11: the last day in Tokyo and the flight home. Its steps are in its scene.
#include "chapters/common/step_machine.h"

namespace sixkeys {

class Chapter11Manager : public StepMachine {
  void Finish() override {
    DestroyPages();
    StepMachine::Finish();
  }
};
COMPONENT(Chapter11Manager, StepMachine);

}  // namespace sixkeys
