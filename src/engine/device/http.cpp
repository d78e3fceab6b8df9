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

Downloaded Fetch(const WebRequest& wanted) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> request(curl_easy_init(), curl_easy_cleanup);
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
  for (const std::string& header : wanted.headers)
    headers.reset(curl_slist_append(headers.release(), header.c_str()));
  Downloaded answer;
  curl_easy_setopt(request.get(), CURLOPT_URL, wanted.url.c_str());
  curl_easy_setopt(request.get(), CURLOPT_CUSTOMREQUEST, wanted.method.c_str());
  curl_easy_setopt(request.get(), CURLOPT_HTTPHEADER, headers.get());
  if (!wanted.body.empty()) curl_easy_setopt(request.get(), CURLOPT_POSTFIELDS, wanted.body.c_str());
  curl_easy_setopt(request.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(request.get(), CURLOPT_FOLLOWLOCATION, wanted.headers.empty() ? 1L : 0L);
  curl_easy_setopt(request.get(), CURLOPT_MAXREDIRS, kMostRedirects);
  curl_easy_setopt(request.get(), CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(request.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(request.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(request.get(), CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(request.get(), CURLOPT_WRITEDATA, &answer.body);
  const CURLcode result = curl_easy_perform(request.get());
  if (result != CURLE_OK) return {.error = curl_easy_strerror(result)};
  long status = 0;
  curl_easy_getinfo(request.get(), CURLINFO_RESPONSE_CODE, &status);
  return status / 100 == 2 ? answer : Downloaded{.error = fmt::format("the server answered {}", status)};
}

}  // namespace

void Download(std::string url, Callback<const Downloaded&> done) { SendRequest({std::move(url)}, done); }

void SendRequest(WebRequest request, Callback<const Downloaded&> done) {
  const auto answer = std::make_shared<Downloaded>(Downloaded{.error = "the network cannot be reached"});
  const Action report = Unowned([answer, done] { done(*answer); });
  if (!TheDevice().NetworkReachable()) return Post(report);
  RunInBackground([answer, request] { *answer = Fetch(request); }, report);
}

}  // namespace sixkeys
