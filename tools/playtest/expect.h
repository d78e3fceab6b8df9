// The `expect` command.
#pragma once

#include "playtest/session.h"
#include "playtest/words.h"

namespace sixkeys::playtest {

// Throws a Failure that says what was found instead.
void Expect(Session& session, Words& words);

}  // namespace sixkeys::playtest
