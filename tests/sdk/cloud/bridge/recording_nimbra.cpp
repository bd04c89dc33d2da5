/*
 * Keeps one process-wide slot for each kind of callback that the tests send, and each
 * recording_Send entry passes its arguments straight through the matching slot before it returns.
 * In the other direction, registry calls, the quit and gateway writes are appended to one shared
 * text, which recording_Calls hands out and empties. The read entries answer from one shared set
 * of bytes and one reported length, so a test sets those before the binding reads. Nothing here
 * resets the slots or the read data between tests; they stay until they are set again.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "sdk/cloud/bridge/recording_entries.h"

namespace {

std::string calls;
NimbraSendMessageCallback sendMessage = nullptr;
NimbraSendResultCallback sendResult = nullptr;
NimbraSendResultStructCallback sendResultStruct = nullptr;
NimbraSendVoidMethodParamCallback sendVoidMethodParam = nullptr;
NimbraSendStructCallback sendStruct = nullptr;
NimbraSendBufferCallback sendBuffer = nullptr;
NimbraSendResultBufferCallback sendResultBuffer = nullptr;
NimbraSendResultStructBufferCallback sendResultStructBuffer = nullptr;
// A string used as a byte container: its length is explicit, so zero bytes inside are kept.
std::string readBytes;
// Independent of the size of readBytes, so a test can report more or fewer bytes than were copied.
int32_t readReported = 0;

// On entry *size is the capacity of the buffer, on return the reported length. With 10 bytes set,
// a capacity of 4 and a reported length of 10, 4 bytes are copied and *size becomes 10.
bool FillRead(uint8_t* buffer, int32_t* size) {
  // A negative capacity has to be refused before the cast below, which would turn it into a huge
  // unsigned number.
  if (!buffer || !size || *size < 0) return false;
  std::memcpy(buffer, readBytes.data(), std::min(readBytes.size(), static_cast<size_t>(*size)));
  *size = readReported;
  return true;
}

}  // namespace

NATIVE_ENTRY void nimbra_set_SendMessageCallback(NimbraSendMessageCallback callback) {
  sendMessage = callback;
}
NATIVE_ENTRY void nimbra_set_SendStructCallback(NimbraSendStructCallback callback) {
  sendStruct = callback;
}
NATIVE_ENTRY void nimbra_set_SendResultCallback(NimbraSendResultCallback callback) {
  sendResult = callback;
}
NATIVE_ENTRY void nimbra_set_SendResultStructCallback(NimbraSendResultStructCallback callback) {
  sendResultStruct = callback;
}
NATIVE_ENTRY void nimbra_set_SendBufferCallback(NimbraSendBufferCallback callback) {
  sendBuffer = callback;
}
NATIVE_ENTRY void nimbra_set_SendResultBufferCallback(NimbraSendResultBufferCallback callback) {
  sendResultBuffer = callback;
}
NATIVE_ENTRY void nimbra_set_SendResultStructBufferCallback(
    NimbraSendResultStructBufferCallback callback) {
  sendResultStructBuffer = callback;
}
// The callback is accepted and dropped, because no recording entry sends this kind of call.
NATIVE_ENTRY void nimbra_set_SendVoidMethodCallback(NimbraSendVoidMethodCallback) {}
NATIVE_ENTRY void nimbra_set_SendVoidMethodParamCallback(
    NimbraSendVoidMethodParamCallback callback) {
  sendVoidMethodParam = callback;
}
NATIVE_ENTRY void nimbra_set_SendVoidMethodBufferCallback(NimbraSendVoidMethodBufferCallback) {}

NATIVE_ENTRY void nimbra_add_PlatformObject(uint64_t id, const char* typeName) {
  // A null type name is recorded as empty text, since appending a null pointer to a string is
  // undefined.
  calls += "add " + std::to_string(id) + " " + (typeName ? typeName : "") + "\n";
}
NATIVE_ENTRY void nimbra_remove_PlatformObject(uint64_t id) {
  calls += "remove " + std::to_string(id) + "\n";
}
NATIVE_ENTRY void nimbra_quit() { calls += "quit\n"; }

// The exchange takes the text and leaves an empty one behind in a single step. strdup copies it to
// the C heap, so the caller releases it with free.
NATIVE_ENTRY char* recording_Calls() { return strdup(std::exchange(calls, {}).c_str()); }
NATIVE_ENTRY void recording_SendMessage(uint64_t id, const char* function, const char* text) {
  // Before the binding has registered its callback, a send does nothing; the other send entries
  // keep the same rule.
  if (sendMessage) sendMessage(id, function, text);
}
NATIVE_ENTRY void recording_SendResult(uint64_t id, const char* function, int32_t result) {
  if (sendResult) sendResult(id, function, result);
}
NATIVE_ENTRY void recording_SendResultStruct(uint64_t id, const char* function,
                                             const uint8_t* bytes, int32_t length) {
  if (sendResultStruct) sendResultStruct(id, function, bytes, length);
}
NATIVE_ENTRY void recording_SendStruct(uint64_t id, const char* function, void* pointer) {
  if (sendStruct) sendStruct(id, function, pointer);
}
NATIVE_ENTRY void recording_SendBuffer(uint64_t id, const char* function, const uint8_t* bytes,
                                       int32_t length) {
  if (sendBuffer) sendBuffer(id, function, bytes, length);
}
NATIVE_ENTRY void recording_SendResultBuffer(uint64_t id, const char* function, int32_t result,
                                             const uint8_t* bytes, int32_t length) {
  if (sendResultBuffer) sendResultBuffer(id, function, result, bytes, length);
}
NATIVE_ENTRY void recording_SendResultStructBuffer(uint64_t id, const char* function,
                                                   const uint8_t* result, int32_t resultLength,
                                                   const uint8_t* bytes, int32_t length) {
  if (sendResultStructBuffer) {
    sendResultStructBuffer(id, function, result, resultLength, bytes, length);
  }
}
NATIVE_ENTRY void recording_SendVoidMethodParam(uint64_t id, int32_t methodId, const char* text) {
  if (sendVoidMethodParam) sendVoidMethodParam(id, methodId, text);
}

NATIVE_ENTRY void recording_SetRead(const uint8_t* bytes, int32_t length, int32_t reported) {
  // The bytes are copied, so the caller's buffer need not outlive this call. The length must not
  // be negative.
  readBytes.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  readReported = reported;
}

NATIVE_ENTRY bool nimbra_lockstep_popframe(uint8_t* buffer, int32_t* size) {
  return FillRead(buffer, size);
}

NATIVE_ENTRY bool nimbra_lockstep_test_get_room_detail_info(uint8_t* buffer, int32_t* size) {
  return FillRead(buffer, size);
}

NATIVE_ENTRY bool nimbra_k9xconnector_readData(uint64_t, uint8_t*, int32_t* payloadLength,
                                               uint8_t* meta, int32_t* metaLength) {
  // The payload buffer itself is left alone. Payload and metadata report the same length: after a
  // reported length of 3, both read 3.
  if (payloadLength) *payloadLength = readReported;
  return FillRead(meta, metaLength);
}

NATIVE_ENTRY bool nimbra_connector_writeData(uint64_t id, const uint8_t*, int32_t size, bool rawUdp,
                                             uint32_t) {
  // Only the id, the size and the transport are recorded, not the payload: 20 raw bytes from
  // object 1 give "write 1 20 udp".
  calls +=
      "write " + std::to_string(id) + " " + std::to_string(size) + (rawUdp ? " udp" : "") + "\n";
  return true;
}
