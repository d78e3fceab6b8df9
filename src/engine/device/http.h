// Fetching from the web, off the main thread.
#pragma once

#include <string>

#include "engine/base/list.h"
#include "engine/scene/callback.h"

namespace sixkeys {

struct Downloaded {
  std::string body;
  std::string error;  // Empty on success.
};

struct WebRequest {
  std::string url, method = "GET";
  List<std::string> headers;  // "Name: value". They may be secret, so with any, redirects are not followed.
  std::string body;
};

// Only http and https, with the server's certificate checked, and only while the device's network is
// reachable. `done` runs in a later frame.
void SendRequest(WebRequest request, Callback<const Downloaded&> done);
void Download(std::string url, Callback<const Downloaded&> done);

}  // namespace sixkeys
