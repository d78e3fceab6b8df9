/*
 * Provides the waits that other routines await; BeforeSteps returns normally without a target, so
 * its caller must test the target itself.
 */
#include "story/tools/steps.h"

namespace sixkeys::GameTools {

Routine ComplianceDelay(Action action, float time) {
  co_await Frames(time);
  action();
}

Routine BeforeSteps(Ref<SceneObject> target, std::string missing, float delayTime) {
  if (!target) {
    if (!missing.empty()) LogError("{}", missing);
    co_await NextFrame();
  } else if (delayTime != 0) {
    co_await Frames(delayTime);
  }
}

}  // namespace sixkeys::GameTools
