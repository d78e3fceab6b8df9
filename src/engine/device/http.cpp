#include "engine/device/http.h"

#include <curl/curl.h>

#include "engine/device/device.h"
#include "engine/scene/world.h"

namespace sixkeys {
namespace {

constexpr long kTimeoutSeconds = 20, kMostRedirects = 5;
constexpr size_t kLargestBody = 64 << 20;

size_t Append(char* bytes, size_t, size_t count, void* to) {
  auto& body = *static_cast<std::string*>(to);
  if (body.size() + count > kLargestBody) return 0;
  body.append(bytes, count);
  return count;
}

Downloaded Fetch(const std::string& url) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> request(curl_easy_init(), curl_easy_cleanup);
  Downloaded answer;
  curl_easy_setopt(request.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(request.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(request.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(request.get(), CURLOPT_MAXREDIRS, kMostRedirects);
  curl_easy_setopt(request.get(), CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(request.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(request.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(request.get(), CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(request.get(), CURLOPT_WRITEDATA, &answer.body);
  const CURLcode result = curl_easy_perform(request.get());
  return result == CURLE_OK ? answer : Downloaded{.error = curl_easy_strerror(result)};
}

}  // namespace

void Download(std::string url, Callback<const Downloaded&> done) {
  const auto answer = std::make_shared<Downloaded>(Downloaded{.error = "the network cannot be reached"});
  const Action report = Unowned([answer, done] { done(*answer); });
  if (!TheDevice().NetworkReachable()) return Post(report);
  RunInBackground([answer, url] { *answer = Fetch(url); }, report);
}

}  // namespace sixkeys
