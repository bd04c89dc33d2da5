#pragma once

// The library's side of the object bridge: the client's send callbacks, the peers it announced,
// and the queue of notifications that the per-frame pump delivers. Services post from any thread;
// delivery happens only inside `Pump`, on the pump's thread, and only to a peer that is still
// announced when its turn comes, so a notification for a released peer is dropped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nimbra/nimbra_entries.h"

namespace Bridge {

using Bytes = std::vector<uint8_t>;

void SetMessage(NimbraSendMessageCallback callback);
void SetResult(NimbraSendResultCallback callback);
void SetBuffer(NimbraSendBufferCallback callback);
void SetResultBuffer(NimbraSendResultBufferCallback callback);
void SetVoidMethod(NimbraSendVoidMethodCallback callback);
void SetVoidMethodBuffer(NimbraSendVoidMethodBufferCallback callback);

void AddPeer(uint64_t id, std::string typeName);
void RemovePeer(uint64_t id);
/// The most recently announced peer of that type; the services without an object id answer it.
std::optional<uint64_t> PeerOfType(const std::string& typeName);
/// Forgets peers, callbacks and pending notifications.
void Clear();

void PostMessage(uint64_t id, std::string function, std::string text);
void PostResult(uint64_t id, std::string function, int32_t result);
void PostBuffer(uint64_t id, std::string function, Bytes bytes);
void PostResultBuffer(uint64_t id, std::string function, int32_t result, Bytes bytes);
void PostVoidMethod(uint64_t id, int32_t methodId);
void PostVoidMethodBuffer(uint64_t id, int32_t methodId, Bytes bytes);

/// Work run at the start of every pump, such as polling the sockets; gives a handle.
int AddPoller(std::function<void()> poller);

/// Runs the pollers, then delivers what was posted before this call began. A nested call only
/// polls.
void Pump();

}  // namespace Bridge
