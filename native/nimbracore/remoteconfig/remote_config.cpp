#include "nimbracore/remoteconfig/remote_config.h"

#include <curl/curl.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "base/json.h"
#include "nimbracore/core_host.h"
#include "nimbracore/nimbracore_entries.h"

namespace RemoteConfig {
namespace {

constexpr size_t kMaxDocument = 1 << 20;

std::mutex mutex;
Json values = Json::object();
NimbraConfigRefreshed refreshed = nullptr;
std::atomic<uint64_t> generation = 0;

// The one fetch under way. A newer address, a clear or the end of the process makes it stale, and
// a stale fetch gives up at once, so joining it never waits out a time-out.
struct Worker {
  std::mutex mutex;
  std::thread thread;
  ~Worker() {
    ++generation;
    if (thread.joinable()) thread.join();
  }
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

int GiveUpWhenStale(void* mine, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return *static_cast<const uint64_t*>(mine) != generation ? 1 : 0;
}

size_t Collect(char* data, size_t size, size_t count, void* body) {
  auto* text = static_cast<std::string*>(body);
  if (text->size() + size * count > kMaxDocument) return 0;
  text->append(data, size * count);
  return size * count;
}

std::optional<std::string> Get(const std::string& url, uint64_t mine) {
  CURL* curl = curl_easy_init();
  if (!curl) return std::nullopt;
  std::string body;
  const std::string caFile = CoreHost::CaFile();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &GiveUpWhenStale);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &mine);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK || status != 200) return std::nullopt;
  return body;
}

}  // namespace

void Fetch(const std::string& url) {
  // TLS is set up here, on the caller's thread and before the worker exists, so that at exit the
  // worker is stopped and joined before TLS is torn down, not raced by it.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) return;
  Worker& worker = TheWorker();
  const std::lock_guard running(worker.mutex);
  const uint64_t mine = ++generation;
  if (worker.thread.joinable()) worker.thread.join();
  worker.thread = std::thread([url, mine] {
    const std::optional<std::string> body = Get(url, mine);
    if (!body) return;
    Json document;
    try {
      document = ParseJson(*body);
    } catch (const std::exception&) {
      return;
    }
    if (!document.is_object()) return;
    std::string keys;
    for (const auto& [key, value] : document.items()) keys += (keys.empty() ? "" : ",") + key;
    NimbraConfigRefreshed callback = nullptr;
    {
      const std::lock_guard lock(mutex);
      // A later address, or a clear, wins over this answer.
      if (mine != generation) return;
      values = std::move(document);
      callback = refreshed;
    }
    if (callback) callback(keys.data());
  });
}

void Clear() {
  const std::lock_guard lock(mutex);
  ++generation;
  values = Json::object();
}

std::optional<Json> Value(const std::string& key) {
  const std::lock_guard lock(mutex);
  const auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return *found;
}

}  // namespace RemoteConfig

NATIVE_ENTRY void zentra_remoteconfig_SetCallback(NimbraConfigRefreshed callback) {
  const std::lock_guard lock(RemoteConfig::mutex);
  RemoteConfig::refreshed = callback;
}

NATIVE_ENTRY int32_t zentra_remoteconfig_GetInt(const char* key, int32_t defaultValue) {
  const auto value = key ? RemoteConfig::Value(key) : std::nullopt;
  if (!value || !value->is_number_integer()) return defaultValue;
  const int64_t number = value->get<int64_t>();
  return number < INT32_MIN || number > INT32_MAX ? defaultValue : static_cast<int32_t>(number);
}

NATIVE_ENTRY int64_t zentra_remoteconfig_GetLong(const char* key, int64_t defaultValue) {
  const auto value = key ? RemoteConfig::Value(key) : std::nullopt;
  if (!value || !value->is_number_integer()) return defaultValue;
  return value->get<int64_t>();
}

NATIVE_ENTRY bool zentra_remoteconfig_GetBool(const char* key, bool defaultValue) {
  const auto value = key ? RemoteConfig::Value(key) : std::nullopt;
  return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

NATIVE_ENTRY double zentra_remoteconfig_GetDouble(const char* key, double defaultValue) {
  const auto value = key ? RemoteConfig::Value(key) : std::nullopt;
  return value && value->is_number() ? value->get<double>() : defaultValue;
}

NATIVE_ENTRY bool zentra_remoteconfig_GetString(const char* key, char* buffer, int32_t capacity,
                                                const char* defaultValue) {
  if (!buffer || capacity < 1) return false;
  const auto value = key ? RemoteConfig::Value(key) : std::nullopt;
  std::string text = defaultValue ? defaultValue : "";
  if (value) text = value->is_string() ? value->get<std::string>() : WriteJson(*value);
  // The text and its NUL must fit; a longer one is refused rather than cut.
  if (text.size() + 1 > static_cast<size_t>(capacity)) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}
