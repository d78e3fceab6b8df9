// Chapter 11: the last day in Tokyo and the flight home. Its steps are in its scene, and the montage's last
// photograph stays behind the reward screen.
#include "chapters/common/step_machine.h"

namespace sixkeys {

NAMED_COMPONENT(Chapter11Manager, StepMachine);

}  // namespace sixkeys
