#include "common/https_post.h"

#include <curl/curl.h>

namespace Https {
namespace {

// The HTTP client and the TLS library under it start when the library is loaded, on the loading
// thread, and before any job thread of the library exists. TLS frees its process-wide state at
// exit in the reverse order of its start, so a job thread, made later, is stopped and joined
// first and hands its own TLS state back as it ends; started from a job thread instead, that
// state would outlive the thread's end and be lost.
struct HttpClientLibrary {
  HttpClientLibrary() : started(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
  ~HttpClientLibrary() {
    if (started) curl_global_cleanup();
  }
  HttpClientLibrary(const HttpClientLibrary&) = delete;
  HttpClientLibrary& operator=(const HttpClientLibrary&) = delete;

  const bool started;
};

const HttpClientLibrary httpClient;

size_t Collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace

Answer PostJson(const std::string& url, const std::string& body, const std::string& caFile) {
  Answer answer;
  CURL* curl = httpClient.started ? curl_easy_init() : nullptr;
  if (!curl) return answer;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
  if (curl_easy_perform(curl) == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return answer;
}

}  // namespace Https
