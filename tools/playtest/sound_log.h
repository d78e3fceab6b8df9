// With --sounds: a line on standard error for each sound as it starts, changes its volume or is stopped, so
// that what a player hears on each page can be read from a walkthrough's run.
#pragma once

#include <memory>

#include "engine/audio/audio_output.h"

namespace sixkeys::playtest {

std::shared_ptr<AudioOutput> SoundLog();

}  // namespace sixkeys::playtest
