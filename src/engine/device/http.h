// Fetching from the web, off the main thread.
#pragma once

#include <string>

#include "engine/scene/callback.h"

namespace sixkeys {

struct Downloaded {
  std::string body;
  std::string error;  // Empty on success.
};

// Only http and https, and only while the device's network is reachable. `done` runs in a later frame.
void Download(std::string url, Callback<const Downloaded&> done);

}  // namespace sixkeys
