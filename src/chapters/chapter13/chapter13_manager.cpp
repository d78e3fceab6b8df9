// Chapter 13: two comics around a chat. Its steps are in its scene.
#include "chapters/common/step_machine.h"

namespace sixkeys {

NAMED_COMPONENT(Chapter13Manager, StepMachine);
NAMED_COMPONENT(TiaoMan_Controller_Chapter13, TiaoMan_Controller);

}  // namespace sixkeys
