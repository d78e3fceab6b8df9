// What the story's screens and tools need of the folders that come after them; see core/roles.h.
#pragma once

#include "core/roles.h"

namespace sixkeys {

struct EasterEggInfo;

// On the template EasterEggpopUp/EasterEggPopUp.
class EasterEggDialog : public Role {
 public:
  virtual void Initial(const EasterEggInfo& data) = 0;
};

}  // namespace sixkeys
