/*
 * Queues notifications posted from any thread and hands them to registered callbacks when the pump
 * runs. One process-wide state under a single mutex holds the callbacks, the announced peers, the
 * queue and the pollers. A post only appends; the pump runs the pollers, takes the whole queue and
 * delivers it in order, looking up peer and callbacks afresh for each entry. Pollers and callbacks
 * run with the mutex free, because they may call back into these functions and the mutex is not
 * recursive.
 */
#include "nimbra/bridge/bridge.h"

#include <deque>
#include <map>
#include <mutex>

namespace Bridge {
namespace {

// One queued event. Which fields carry meaning depends on the kind, and the rest keep their empty
// or zero values.
struct Notification {
  enum Kind { kMessage, kResult, kBuffer, kResultBuffer, kVoidMethod, kVoidMethodBuffer } kind;
  uint64_t id;
  std::string function;
  std::string text;
  // A result code for the result kinds, a method id for the void method kinds.
  int32_t number = 0;
  Bytes bytes;
};

// Where each kind of notification goes; copied out under the lock before a delivery.
struct Senders {
  NimbraSendMessageCallback message = nullptr;
  NimbraSendResultCallback result = nullptr;
  NimbraSendBufferCallback buffer = nullptr;
  NimbraSendResultBufferCallback resultBuffer = nullptr;
  NimbraSendVoidMethodCallback voidMethod = nullptr;
  NimbraSendVoidMethodBufferCallback voidMethodBuffer = nullptr;
};

struct State {
  std::mutex mutex;
  Senders senders;
  std::map<uint64_t, std::string> peers;
  std::deque<Notification> pending;
  std::vector<std::function<void()>> pollers;
  // Set while an outer Pump is running, so that a nested call can tell it must not deliver.
  bool pumping = false;
};

// Allocated once and never destroyed, so a thread still posting while the process exits finds a
// live mutex.
State& The() {
  static State& state = *new State;
  return state;
}

void Post(Notification notification) {
  const std::lock_guard lock(The().mutex);
  The().pending.push_back(std::move(notification));
}

void Deliver(const Notification& n) {
  State& s = The();
  Senders senders;
  {
    const std::lock_guard lock(s.mutex);
    // Checked at delivery rather than at posting, since an earlier callback in the same pump may
    // have removed this peer.
    if (!s.peers.contains(n.id)) return;
    senders = s.senders;
  }
  // The names bind by position, so their order must follow the declarations in Senders.
  const auto& [message, result, buffer, resultBuffer, voidMethod, voidMethodBuffer] = senders;
  const auto size = static_cast<int32_t>(n.bytes.size());
  switch (n.kind) {
    case Notification::kMessage:
      if (message) message(n.id, n.function.c_str(), n.text.c_str());
      break;
    case Notification::kResult:
      if (result) result(n.id, n.function.c_str(), n.number);
      break;
    case Notification::kBuffer:
      if (buffer) buffer(n.id, n.function.c_str(), n.bytes.data(), size);
      break;
    case Notification::kResultBuffer:
      if (resultBuffer) resultBuffer(n.id, n.function.c_str(), n.number, n.bytes.data(), size);
      break;
    case Notification::kVoidMethod:
      if (voidMethod) voidMethod(n.id, n.number);
      break;
    case Notification::kVoidMethodBuffer:
      if (voidMethodBuffer) voidMethodBuffer(n.id, n.number, n.bytes.data(), size);
      break;
  }
}

}  // namespace

#define BRIDGE_SETTER(Name, member, Type)    \
  void Set##Name(Type callback) {            \
    const std::lock_guard lock(The().mutex); \
    The().senders.member = callback;         \
  }
BRIDGE_SETTER(Message, message, NimbraSendMessageCallback)
BRIDGE_SETTER(Result, result, NimbraSendResultCallback)
BRIDGE_SETTER(Buffer, buffer, NimbraSendBufferCallback)
BRIDGE_SETTER(ResultBuffer, resultBuffer, NimbraSendResultBufferCallback)
BRIDGE_SETTER(VoidMethod, voidMethod, NimbraSendVoidMethodCallback)
BRIDGE_SETTER(VoidMethodBuffer, voidMethodBuffer, NimbraSendVoidMethodBufferCallback)
#undef BRIDGE_SETTER

void AddPeer(uint64_t id, std::string typeName) {
  const std::lock_guard lock(The().mutex);
  The().peers[id] = std::move(typeName);
}

void RemovePeer(uint64_t id) {
  const std::lock_guard lock(The().mutex);
  The().peers.erase(id);
}

// With peers 3 "A", 5 "B" and 9 "A", asking for "A" gives 9; an unknown type gives an empty
// optional.
std::optional<uint64_t> PeerOfType(const std::string& typeName) {
  const std::lock_guard lock(The().mutex);
  std::optional<uint64_t> found;
  // Ids grow, so the last match is the newest peer.
  for (const auto& [id, type] : The().peers) {
    if (type == typeName) found = id;
  }
  return found;
}

// Also silences a delivery under way: entries already taken from the queue no longer find their
// peer. Pollers stay registered.
void Clear() {
  State& s = The();
  const std::lock_guard lock(s.mutex);
  s.peers.clear();
  s.pending.clear();
  s.senders = {};
}

void PostMessage(uint64_t id, std::string function, std::string text) {
  Post({.kind = Notification::kMessage,
        .id = id,
        .function = std::move(function),
        .text = std::move(text)});
}
void PostResult(uint64_t id, std::string function, int32_t result) {
  Post(
      {.kind = Notification::kResult, .id = id, .function = std::move(function), .number = result});
}
void PostBuffer(uint64_t id, std::string function, Bytes bytes) {
  Post({.kind = Notification::kBuffer,
        .id = id,
        .function = std::move(function),
        .bytes = std::move(bytes)});
}
void PostResultBuffer(uint64_t id, std::string function, int32_t result, Bytes bytes) {
  Post({.kind = Notification::kResultBuffer,
        .id = id,
        .function = std::move(function),
        .number = result,
        .bytes = std::move(bytes)});
}
void PostVoidMethod(uint64_t id, int32_t methodId) {
  Post({.kind = Notification::kVoidMethod, .id = id, .number = methodId});
}
void PostVoidMethodBuffer(uint64_t id, int32_t methodId, Bytes bytes) {
  Post({.kind = Notification::kVoidMethodBuffer,
        .id = id,
        .number = methodId,
        .bytes = std::move(bytes)});
}

// The handle is the count after adding, so the first poller gets 1.
int AddPoller(std::function<void()> poller) {
  const std::lock_guard lock(The().mutex);
  The().pollers.push_back(std::move(poller));
  return static_cast<int>(The().pollers.size());
}

void Pump() {
  State& s = The();
  std::vector<std::function<void()>> pollers;
  bool nested = false;
  {
    const std::lock_guard lock(s.mutex);
    // Copied so that a poller can add another without a deadlock or a broken iteration; the
    // newcomer first runs in the next pump.
    pollers = s.pollers;
    nested = s.pumping;
    s.pumping = true;
  }
  for (const auto& poller : pollers) poller();
  if (nested) return;
  std::deque<Notification> due;
  {
    const std::lock_guard lock(s.mutex);
    // Taken after the pollers have run, so what they post goes out in this same pump.
    due.swap(s.pending);
  }
  // Unlocked: a receiver may call back into the library, and what it posts waits for the next
  // pump.
  for (const Notification& notification : due) Deliver(notification);
  const std::lock_guard lock(s.mutex);
  s.pumping = false;
}

}  // namespace Bridge
