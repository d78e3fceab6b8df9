// Chapter 9 is one page. The game's step counts how often it has been entered since it began.
#include "chapters/common/step_machine.h"

namespace sixkeys {

class Chapter9Manager : public StepMachine {
  void NotifyOpenUI() override {
    if (IsNeedReset()) entries_ = 0;
    StepMachine::NotifyOpenUI();
    Game().EnterNextStep(++entries_);
  }

  int entries_ = 0;
};
COMPONENT(Chapter9Manager, StepMachine);

}  // namespace sixkeys
