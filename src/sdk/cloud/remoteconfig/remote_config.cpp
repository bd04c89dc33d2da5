#include "sdk/cloud/remoteconfig/remote_config.h"

#include <vector>

#include "base/native_library.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "nimbracore/nimbracore_entries.h"

namespace Nimbra {
namespace {

constexpr std::int32_t kTextCapacity = 1280;

// Runs on the library's fetching thread: it only hands the keys over to the main thread.
void OnRefreshed(void* keyList) {
  try {
    std::string keys = keyList ? static_cast<const char*>(keyList) : "";
    Engine::MainThread::Post(
        [keys = std::move(keys)] { RemoteConfig::OnConfigureRefreshed(keys); });
  } catch (const std::exception&) {
    // Nothing may go back into the library; a notice lost here is fetched again next time.
  }
}

}  // namespace

Ref<RemoteConfig> RemoteConfig::get_Instance() {
  static const Ref<RemoteConfig> instance = [] {
    NATIVE_CALL("nimbracore", zentra_remoteconfig_SetCallback)(&OnRefreshed);
    return New<RemoteConfig>();
  }();
  return instance;
}

Ref<RemoteConfigRefreshed> RemoteConfig::get_RemoteConfigRefreshedEvent() {
  static const Ref<RemoteConfigRefreshed> event = New<RemoteConfigRefreshed>();
  get_Instance();
  return event;
}

void RemoteConfig::OnConfigureRefreshed(const std::string& keyList) {
  Engine::Log::Info("OnConfigureRefreshed KeyList : " + keyList);
  get_RemoteConfigRefreshedEvent()->Raise(keyList);
}

std::int32_t RemoteConfig::GetInt(const std::string& key, std::int32_t defaultValue) {
  return NATIVE_CALL("nimbracore", zentra_remoteconfig_GetInt)(key.c_str(), defaultValue);
}

std::int64_t RemoteConfig::GetLong(const std::string& key, std::int64_t defaultValue) {
  return NATIVE_CALL("nimbracore", zentra_remoteconfig_GetLong)(key.c_str(), defaultValue);
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) {
  std::vector<char> buffer(kTextCapacity, '\0');
  if (!NATIVE_CALL("nimbracore", zentra_remoteconfig_GetString)(
          key.c_str(), buffer.data(), kTextCapacity, defaultValue.c_str())) {
    return "";
  }
  // The library writes its NUL within the buffer; the last byte stays a stop either way.
  buffer.back() = '\0';
  return buffer.data();
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) {
  return NATIVE_CALL("nimbracore", zentra_remoteconfig_GetBool)(key.c_str(), defaultValue);
}

double RemoteConfig::GetDouble(const std::string& key, double defaultValue) {
  return NATIVE_CALL("nimbracore", zentra_remoteconfig_GetDouble)(key.c_str(), defaultValue);
}

}  // namespace Nimbra
