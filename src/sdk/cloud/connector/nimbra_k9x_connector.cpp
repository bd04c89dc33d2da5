/*
 * Carries gateway messages to and from the nimbra library, each as two blocks: the payload and an
 * encoded metadata record. `Initialize` creates the native connection before the other calls use
 * it, and outcomes return through the notification methods as events. `Write` encodes the metadata
 * from the message, and `Read` fills the same kind of message from both blocks.
 */
#include "sdk/cloud/connector/nimbra_k9x_connector.h"

#include <algorithm>

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "sdk/cloud/bridge/helvar_object_manager.h"
#include "sdk/cloud/connector/connection_notices.h"
#include "sdk/cloud/connector/nimbra_connector.h"
#include "sdk/cloud/connector/raise_guarded.h"

namespace Nimbra {
namespace {

constexpr std::int32_t kRecvedData = 1001;
// Room for one encoded metadata record on a read; the library is told the same number as the
// capacity.
constexpr std::int32_t kMetaSize = 4096;

Ref<ConnectorResult> Code(std::int32_t code) {
  return New<ConnectorResult>(static_cast<ConnectorErrorCode>(code));
}

}  // namespace

// There is one id to handle, since this connector has neither datagrams nor pings.
void NimbraK9xConnector::PerformVoidMethodWithId(std::int32_t methodId) {
  if (methodId == kRecvedData) RaiseGuarded(RecvedDataEvent);
}

void NimbraK9xConnector::OnConnected(const Bytes& bytes) { OnConnectedNotice(*this, bytes); }

void NimbraK9xConnector::OnRelayConnectedProc(const Bytes& bytes) {
  OnRelayConnectedNotice(*this, bytes);
}

void NimbraK9xConnector::OnDisconnectProc(const Bytes& bytes) { OnDisconnectNotice(*this, bytes); }

void NimbraK9xConnector::OnStateChangedProc(std::int32_t state, const Bytes& bytes) {
  OnStateChangedNotice(*this, state, bytes);
}

Ref<ConnectorResult> NimbraK9xConnector::Initialize(const Ref<K9xConnectorInitInfo>& initInfo) {
  if (!nativeCreated) {
    // Announced before the creation, because native notifications reach only announced peers.
    HelvarObjectManager::get_Instance()->Announce();
    if (NATIVE_CALL("nimbra", nimbra_k9xconnector_create)(ObjectId, manualUpdate) != 0) {
      return Code(static_cast<std::int32_t>(ConnectorErrorCode::Unknown));
    }
    // Reached only after a successful create, so a failure leaves the next call free to try again.
    nativeCreated = true;
  }
  std::optional<Bytes> bytes;
  // An unusable record is refused after the creation, and the native connection stays for a later
  // call.
  if (!initInfo || !initInfo->Encode(bytes)) {
    return Code(static_cast<std::int32_t>(ConnectorErrorCode::InvalidArgument));
  }
  return Code(NATIVE_CALL("nimbra", nimbra_k9xconnector_initialize)(
      ObjectId, bytes->data(), static_cast<std::int32_t>(bytes->size())));
}

Ref<ConnectorResult> NimbraK9xConnector::Connect(const std::string& url, bool clearBuffer) {
  return Code(
      NATIVE_CALL("nimbra", nimbra_k9xconnector_connect)(ObjectId, url.c_str(), clearBuffer));
}

Ref<ConnectorResult> NimbraK9xConnector::RelayConnect(bool force, bool clearBuffer) {
  return Code(
      NATIVE_CALL("nimbra", nimbra_k9xconnector_relayconnect)(ObjectId, force, clearBuffer));
}

Ref<ConnectorResult> NimbraK9xConnector::Disconnect() {
  return Code(NATIVE_CALL("nimbra", nimbra_k9xconnector_disconnect)(ObjectId));
}

// Asks the library on each call; nothing is cached here.
bool NimbraK9xConnector::CanRelayConnect() {
  return NATIVE_CALL("nimbra", nimbra_k9xconnector_canRelayconnect)(ObjectId);
}

bool NimbraK9xConnector::Write(const Ref<K9xConnMessage>& msg) {
  if (!msg || !Connected) return false;
  const auto payload = static_cast<std::int32_t>(msg->Msg.size());
  // Corrected before `Encode`, so the record is never built from a length outside the payload.
  // With a payload of 10 bytes, -1 and 11 become 10 and 4 stays 4.
  if (msg->Len < 0 || msg->Len > payload) msg->Len = payload;
  std::optional<Bytes> meta;
  // A message whose metadata gives no bytes is not sent.
  if (!msg->Encode(meta) || meta->empty()) return false;
  return NATIVE_CALL("nimbra", nimbra_k9xconnector_writeData)(
      ObjectId, msg->Msg.data(), payload, meta->data(), static_cast<std::int32_t>(meta->size()));
}

bool NimbraK9xConnector::Read(const Ref<K9xConnMessage>& msg) {
  if (!msg) return false;
  // In goes the capacity, out comes the received length. An empty payload is not refused here,
  // unlike in the classic `Read`.
  auto payloadLength =
      static_cast<std::int32_t>(std::min<size_t>(msg->Msg.size(), static_cast<size_t>(INT32_MAX)));
  Bytes meta(kMetaSize);
  std::int32_t metaLength = kMetaSize;
  // When the library has nothing to give, the metadata is not decoded and the message keeps its
  // earlier fields.
  if (!NATIVE_CALL("nimbra", nimbra_k9xconnector_readData)(
          ObjectId, msg->Msg.data(), &payloadLength, meta.data(), &metaLength)) {
    return false;
  }
  // The record says how long it is; the lengths that came back are not needed for it.
  return msg->DecodeView(meta);
}

}  // namespace Nimbra
