// Walking the dog as a careful player would, on whatever course chance has laid.
#pragma once

#include "playtest/session.h"
#include "playtest/target.h"

namespace sixkeys::playtest {

// Runs, jumps, swims, feeds and answers cards until the goal is in sight. A finished walk is begun again.
void WalkTheDog(Session& session, const Target& goal);

}  // namespace sixkeys::playtest
