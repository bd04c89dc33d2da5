// The facade's C entries: initialisation, the log receiver, the peer registry and the per-frame
// pump in which every callback of the library is delivered. The network is this machine's, so it
// is always reachable over the local network and never changes.

#include <fmt/core.h>
#include <openssl/rand.h>

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "nimbra/bridge/bridge.h"
#include "nimbra/connector/connection.h"
#include "nimbra/lockstep/session.h"
#include "nimbra/nimbra_entries.h"
#include "nimbra/porvin/library_state.h"

namespace {

struct Facade {
  std::mutex mutex;
  NimbraSendMessageCallback sendMessage = nullptr;
  NimbraLogCallback log = nullptr;
  int32_t logPriority = 0;
  NimbraNetworkChangedCallback networkChanged = nullptr;
  std::map<uint64_t, std::string> peers;
  std::deque<std::pair<int32_t, std::string>> pendingLogs;
  std::optional<std::string> instanceId;
  bool mainThreadDelivery = false;
};

Facade& TheFacade() {
  static Facade& facade = *new Facade;
  return facade;
}

// Log priorities of the SDK: debug 0, info 1, warning 2, event 3, error 4.
void Log(int32_t priority, const std::string& message) {
  Facade& facade = TheFacade();
  {
    const std::lock_guard lock(facade.mutex);
    if (facade.log && priority >= facade.logPriority) {
      facade.pendingLogs.emplace_back(priority, message);
    }
  }
  Library::Log(priority >= 4 ? 2 : priority >= 2 ? 1 : 0, "nimbra: " + message);
}

// Reads the big-endian encoding of the records that the client sends.
class Reader {
 public:
  Reader(const uint8_t* bytes, int32_t length)
      : bytes_(bytes), left_(bytes && length > 0 ? length : 0) {}

  std::optional<uint64_t> Integer(int width) {
    if (left_ < static_cast<size_t>(width)) return std::nullopt;
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | bytes_[i];
    bytes_ += width;
    left_ -= width;
    return value;
  }

  std::optional<std::string> Text() {
    // A text at the very end was written as nothing.
    if (left_ == 0) return "";
    const auto count = Integer(4);
    if (!count) return std::nullopt;
    const auto length = static_cast<int32_t>(*count);
    if (length < 1) return "";
    if (static_cast<size_t>(length) > left_) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes_), length);
    bytes_ += length;
    left_ -= length;
    return text;
  }

 private:
  const uint8_t* bytes_;
  size_t left_;
};

bool IsGameKey(const std::string& key) {
  return key.size() == 32 && key.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

NATIVE_ENTRY void native_library_start(const NativeHost* host) {
  // Started again, the library is as a new process has it: no instance, peer or session is left.
  nimbra_quit();
  LockStep::EndSession();
  try {
    if (host) Library::Start(*host);
  } catch (const std::exception&) {
    // Nothing may leave an entry; Start logs what it can.
  }
}

#define NIMBRA_IGNORED_CALLBACK(Kind) \
  NATIVE_ENTRY void nimbra_set_##Kind##Callback(Nimbra##Kind##Callback) {}
#define NIMBRA_BRIDGED_CALLBACK(Kind, Setter)                                      \
  NATIVE_ENTRY void nimbra_set_##Kind##Callback(Nimbra##Kind##Callback callback) { \
    Bridge::Setter(callback);                                                      \
  }

NATIVE_ENTRY void nimbra_set_SendMessageCallback(NimbraSendMessageCallback callback) {
  {
    const std::lock_guard lock(TheFacade().mutex);
    TheFacade().sendMessage = callback;
  }
  Bridge::SetMessage(callback);
}
// No service sends structures behind a pointer or structured results.
NIMBRA_IGNORED_CALLBACK(SendStruct)
NIMBRA_BRIDGED_CALLBACK(SendResult, SetResult)
NIMBRA_IGNORED_CALLBACK(SendResultStruct)
NIMBRA_BRIDGED_CALLBACK(SendBuffer, SetBuffer)
NIMBRA_BRIDGED_CALLBACK(SendResultBuffer, SetResultBuffer)
NIMBRA_IGNORED_CALLBACK(SendResultStructBuffer)
NIMBRA_BRIDGED_CALLBACK(SendVoidMethod, SetVoidMethod)
NIMBRA_IGNORED_CALLBACK(SendVoidMethodParam)
NIMBRA_BRIDGED_CALLBACK(SendVoidMethodBuffer, SetVoidMethodBuffer)

NATIVE_ENTRY void nimbra_setHelvarLogger(int32_t priority, NimbraLogCallback callback) {
  const std::lock_guard lock(TheFacade().mutex);
  TheFacade().log = callback;
  TheFacade().logPriority = priority;
}

NATIVE_ENTRY void nimbra_setLogLevel(int32_t priority) {
  const std::lock_guard lock(TheFacade().mutex);
  TheFacade().logPriority = priority;
}

// The registry's changes and the library's end go to the host's log only: the SDK's own logger
// may be gone by then.
NATIVE_ENTRY void nimbra_add_PlatformObject(uint64_t id, const char* typeName) {
  const std::string type = typeName ? typeName : "";
  {
    const std::lock_guard lock(TheFacade().mutex);
    TheFacade().peers[id] = type;
    Bridge::AddPeer(id, type);
  }
  Library::Log(0, fmt::format("nimbra: peer {} ({}) announced", id, type));
}

NATIVE_ENTRY void nimbra_remove_PlatformObject(uint64_t id) {
  bool known = false;
  {
    const std::lock_guard lock(TheFacade().mutex);
    known = TheFacade().peers.erase(id) > 0;
    Bridge::RemovePeer(id);
  }
  // Outside the facade's lock: the connections take the network's.
  ReleasePeerConnections(id);
  Library::Log(0, fmt::format("nimbra: peer {} withdrawn{}", id, known ? "" : ", unknown"));
}

NATIVE_ENTRY void nimbra_quit() {
  Bridge::Clear();
  Facade& facade = TheFacade();
  size_t left = 0;
  {
    const std::lock_guard lock(facade.mutex);
    left = facade.peers.size();
    facade.peers.clear();
    facade.pendingLogs.clear();
    facade.sendMessage = nullptr;
    facade.log = nullptr;
    facade.networkChanged = nullptr;
    facade.instanceId.reset();
    facade.mainThreadDelivery = false;
  }
  Library::Log(0, fmt::format("nimbra: ended with {} peers announced", left));
}

NATIVE_ENTRY int32_t nimbra_init(const uint8_t* bytes, int32_t length) {
  constexpr int32_t kSuccess = 0, kInvalidArgument = 4, kInvalidGameId = 14;
  Reader reader(bytes, length);
  const auto plugin = reader.Text();
  const auto gameId = reader.Integer(8);
  const auto gameKey = reader.Text();
  if (!plugin || !gameId || !gameKey || !IsGameKey(*gameKey)) {
    Log(4, "initialisation refused: the record is malformed");
    return kInvalidArgument;
  }
  if (static_cast<int64_t>(*gameId) < 1) {
    Log(4, "initialisation refused: no such game");
    return kInvalidGameId;
  }
  unsigned char random[16];
  RAND_bytes(random, sizeof random);
  std::string id;
  for (const unsigned char byte : random) id += fmt::format("{:02x}", byte);
  {
    const std::lock_guard lock(TheFacade().mutex);
    TheFacade().instanceId = id;
  }
  Log(1, fmt::format("initialised for game {}", static_cast<int64_t>(*gameId)));
  return kSuccess;
}

NATIVE_ENTRY bool nimbra_switchplugin(const char* name) {
  return name && std::strcmp(name, "nimbra") == 0;
}

NATIVE_ENTRY void nimbra_setUserInfo(const uint8_t* bytes, int32_t length) {
  Reader reader(bytes, length);
  const auto channel = reader.Integer(4);
  const auto openId = reader.Text();
  // The open id is the player's: it is not logged.
  if (channel && openId) Log(0, fmt::format("user of channel {} set", *channel));
}

NATIVE_ENTRY bool nimbra_getInstanceId(uint8_t* buffer, int32_t size) {
  const std::lock_guard lock(TheFacade().mutex);
  const std::optional<std::string>& id = TheFacade().instanceId;
  if (!buffer || !id || size < static_cast<int32_t>(id->size())) return false;
  std::memset(buffer, 0, size);
  std::memcpy(buffer, id->data(), id->size());
  return true;
}

NATIVE_ENTRY void nimbra_target_motra_enable_ui_update() {
  const std::lock_guard lock(TheFacade().mutex);
  TheFacade().mainThreadDelivery = true;
}

NATIVE_ENTRY void nimbra_target_motra_update() {
  Bridge::Pump();
  Facade& facade = TheFacade();
  std::deque<std::pair<int32_t, std::string>> logs;
  NimbraLogCallback log = nullptr;
  {
    const std::lock_guard lock(facade.mutex);
    logs.swap(facade.pendingLogs);
    log = facade.log;
  }
  // Delivered unlocked: a receiver may call back into the library.
  if (log) {
    for (const auto& [priority, message] : logs) log(priority, message.c_str());
  }
}

NATIVE_ENTRY int32_t nimbra_network_GetNetworkState() {
  constexpr int32_t kReachableViaWiFi = 2;
  return kReachableViaWiFi;
}

NATIVE_ENTRY void nimbra_network_SetNetworkChangedCallback(NimbraNetworkChangedCallback callback) {
  const std::lock_guard lock(TheFacade().mutex);
  TheFacade().networkChanged = callback;
}

NATIVE_ENTRY bool nimbra_network_GetDetailNetworkInfo(uint8_t* buffer, int32_t size) {
  // Reachable over the local network (2), no carrier (0), and four empty texts.
  constexpr uint8_t kDetail[] = {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  if (!buffer || size < static_cast<int32_t>(sizeof kDetail)) return false;
  std::memset(buffer, 0, size);
  std::memcpy(buffer, kDetail, sizeof kDetail);
  return true;
}

NATIVE_ENTRY void nimbra_set_engine_plugin_path(const uint8_t*, int32_t) {}
NATIVE_ENTRY int32_t nimbra_get_talvex_netshareeq_apiversion() { return 0; }
NATIVE_ENTRY void nimbra_set_talvex_netshareeq_instance(void*) {}
NATIVE_ENTRY int32_t nimbra_utils_get_res_id(const char*, const char*) { return 0; }
NATIVE_ENTRY void* xkd_connector_get_factory_instance() { return nullptr; }
