/*
 * Sends web requests through libcurl on another thread and hands back the body or an error text.
 * SendRequest shares one answer between the task that fills it and the report that passes it to
 * `done`. Fetch, run by that task, sets up a single transfer, gathers the body through Append and
 * turns a failure into `error`.
 */
#include "engine/device/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include "engine/device/device.h"
#include "engine/scene/world.h"

namespace sixkeys {
namespace {

// Both are long because curl_easy_setopt is variadic and reads a number as long. The timeout
// covers the whole transfer.
constexpr long kTimeoutSeconds = 20, kMostRedirects = 5;
constexpr size_t kLargestBody = 64 << 20;

// The library is opened the first time that the game goes to the web. Linked, it and the libraries that it
// needs would take a few megabytes of every session, most of which never fetch anything.
struct Curl {
  // Opened once, even if several threads ask together; a failed load is kept too, so later calls
  // do not try again.
  static const Curl* Get() {
    static const std::optional<Curl> curl = Open();
    return curl ? &*curl : nullptr;
  }

  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;

 private:
  static std::optional<Curl> Open() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return {};
    Curl curl;
    bool found = true;
    // One missing name leaves `found` false for good, so a half-filled table is never returned.
    const auto find = [&]<class Function>(Function*& function, const char* name) {
      function = reinterpret_cast<Function*>(dlsym(library, name));
      found &= function != nullptr;
    };
    find(curl.easy_init, "curl_easy_init");
    find(curl.easy_cleanup, "curl_easy_cleanup");
    find(curl.easy_setopt, "curl_easy_setopt");
    find(curl.easy_perform, "curl_easy_perform");
    find(curl.easy_getinfo, "curl_easy_getinfo");
    find(curl.easy_strerror, "curl_easy_strerror");
    find(curl.slist_append, "curl_slist_append");
    find(curl.slist_free_all, "curl_slist_free_all");
    return found ? std::optional(curl) : std::nullopt;
  }
};

// libcurl passes 1 as the second argument, so `count` is in bytes. Returning 0 for a piece that
// would take the body past 67,108,864 bytes makes the transfer fail.
size_t Append(char* bytes, size_t, size_t count, void* to) {
  auto& body = *static_cast<std::string*>(to);
  if (body.size() + count > kLargestBody) return 0;
  body.append(bytes, count);
  return count;
}

Downloaded Fetch(const WebRequest& wanted) {
  const Curl* curl = Curl::Get();
  if (!curl) return {.error = "libcurl cannot be loaded"};
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> request(curl->easy_init(), curl->easy_cleanup);
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl->slist_free_all);
  for (const std::string& header : wanted.headers)
    headers.reset(curl->slist_append(headers.release(), header.c_str()));
  const auto set = [&](CURLoption option, auto value) { curl->easy_setopt(request.get(), option, value); };
  Downloaded answer;
  set(CURLOPT_URL, wanted.url.c_str());
  set(CURLOPT_CUSTOMREQUEST, wanted.method.c_str());
  set(CURLOPT_HTTPHEADER, headers.get());
  // libcurl keeps this pointer without copying the bytes, so `wanted` must outlive the transfer.
  if (!wanted.body.empty()) set(CURLOPT_POSTFIELDS, wanted.body.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, wanted.headers.empty() ? 1L : 0L);
  set(CURLOPT_MAXREDIRS, kMostRedirects);
  set(CURLOPT_FAILONERROR, 1L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_TIMEOUT, kTimeoutSeconds);
  set(CURLOPT_WRITEFUNCTION, Append);
  set(CURLOPT_WRITEDATA, &answer.body);
  const CURLcode result = curl->easy_perform(request.get());
  if (result != CURLE_OK) return {.error = curl->easy_strerror(result)};
  long status = 0;
  curl->easy_getinfo(request.get(), CURLINFO_RESPONSE_CODE, &status);
  // CURLOPT_FAILONERROR usually fails 400 and above before this. A redirect not followed still
  // gets here: 302 / 100 is 3, so it becomes an error, while 204 passes.
  return status / 100 == 2 ? answer : Downloaded{.error = fmt::format("the server answered {}", status)};
}

}  // namespace

void Download(std::string url, Callback<const Downloaded&> done) { SendRequest({std::move(url)}, done); }

void SendRequest(WebRequest request, Callback<const Downloaded&> done) {
  // This error stands when no request is made. `answer` has no lock, so `report` must run only
  // after the task ends.
  const auto answer = std::make_shared<Downloaded>(Downloaded{.error = "the network cannot be reached"});
  const Action report = Unowned([answer, done] { done(*answer); });
  if (!TheDevice().NetworkReachable()) return Post(report);
  RunInBackground([answer, request] { *answer = Fetch(request); }, report);
}

}  // namespace sixkeys
