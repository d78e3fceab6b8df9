// The hall's two little shows. They only put the template's tweens in order.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// The fetched dog trots in, its note fades, and the hall is as it was.
struct DogFindBackAnim {
  Ref<Node> preGo, postGo;           // The views to leave and to enter.
  Ref<Node> dogGoAnim, dogGoSlient;  // The dog's moving figure, and its still picture.

  Routine StartAnim() const;
};

// The bowl wobbles until food is first bought, and pops with its count at each purchase.
struct DogFoodRotateAnim {
  Ref<Node> objIcon, objCount;

  void Stop() const;
  void Scale() const;
};

}  // namespace sixkeys
