// The flight of one comment across the dating show.
#pragma once

#include "engine/scene/component.h"

namespace sixkeys {

class LateralMotion : public Component {
 public:
  // Flies until it is past that edge of the screen, and is destroyed there.
  void ActiveMove(bool isLeft);
};

}  // namespace sixkeys
