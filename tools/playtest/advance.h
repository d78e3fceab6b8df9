// Reading on as a player would; docs/playtest.md says how it chooses what to do.
#pragma once

#include "playtest/session.h"
#include "playtest/target.h"
#include "playtest/words.h"

namespace sixkeys::playtest {

// What Advance throws when a player would be stuck: no progress for a long while, or no end of pages.
class Stuck : public Failure {
 public:
  using Failure::Failure;
};

// Until the goal is within reach or, with none, until another page is on top.
void Advance(Session& session, std::optional<Target> goal);

// Waits until the target is in sight, and then a little for a control to come to rest and take taps.
void WaitFor(Session& session, const Target& target);

}  // namespace sixkeys::playtest
