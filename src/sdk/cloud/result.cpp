/*
 * Gives the two result records their text form, their encoding and, for Result, the shared
 * instances. Both ToString methods look up the code's name through the reflection registry, and
 * both encodings put the code first, then the reason, then the extra numbers. The shared instances
 * are made by a macro that defines one getter per code.
 */
#include "sdk/cloud/result.h"

#include <fmt/core.h>

#include <typeinfo>

#include "reflect/registry.h"
#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"

namespace Nimbra {
namespace {

// Works for both code enums, since the registry is searched by the type of the template argument.
template <class Code>
std::string CodeName(Code code) {
  const auto value = static_cast<std::int64_t>(code);
  if (const Reflect::Type* type = Reflect::Find(typeid(Code))) {
    for (const Reflect::Enumerator& enumerator : type->enumerators) {
      if (enumerator.value == value) return enumerator.name;
    }
  }
  // Reached when the enum is not registered or has no enumerator with this value, so an unknown
  // code still prints as its number.
  return std::to_string(value);
}

// Makes a new record on each call; the static inside each getter below is what keeps it to one per
// code.
Ref<Result> Shared(ErrorCode code) {
  // One record per code for the life of the process.
  return New<Result>(code);
}

}  // namespace

std::string Result::ToString() const {
  // No separator stands between Extend2 and Reason: extends 0 and 7 with the reason "abc" end in
  // "0, 7abc".
  return fmt::format("{}, {}, {}{}", CodeName(ErrorCode), Extend, Extend2, Reason);
}

void Result::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(static_cast<std::int32_t>(ErrorCode));
  writer.Write(Reason);
  writer.Write(Extend);
  writer.Write(Extend2);
}

void Result::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(ErrorCode);
  reader.Read(Reason);
  reader.Read(Extend);
  reader.Read(Extend2);
}

// The local static is built on the first call, and C++ makes that initialization happen once even
// when threads race. In `ErrorCode::name`, lookup before `::` ignores the data member of that name
// and finds the enum. A new shared code needs a line below and a getter declared in the header.
#define FARM_SHARED_RESULT(name)                               \
  Ref<Result> Result::get_##name() {                           \
    static const Ref<Result> shared = Shared(ErrorCode::name); \
    return shared;                                             \
  }
FARM_SHARED_RESULT(Success)
FARM_SHARED_RESULT(InnerError)
FARM_SHARED_RESULT(NetworkException)
FARM_SHARED_RESULT(Timeout)
FARM_SHARED_RESULT(InvalidArgument)
FARM_SHARED_RESULT(LengthError)
FARM_SHARED_RESULT(Unknown)
FARM_SHARED_RESULT(Empty)
FARM_SHARED_RESULT(NotInitialized)
FARM_SHARED_RESULT(NotSupported)
FARM_SHARED_RESULT(SystemError)
FARM_SHARED_RESULT(NoPermission)
FARM_SHARED_RESULT(InvalidGameId)
FARM_SHARED_RESULT(InvalidToken)
FARM_SHARED_RESULT(AccessTokenExpired)
FARM_SHARED_RESULT(RefreshTokenExpired)
FARM_SHARED_RESULT(LoginFailed)
FARM_SHARED_RESULT(NoConnection)
FARM_SHARED_RESULT(ConnectFailed)
FARM_SHARED_RESULT(IsConnecting)
FARM_SHARED_RESULT(GcpError)
FARM_SHARED_RESULT(PeerCloseConnection)
FARM_SHARED_RESULT(PeerStopSession)
FARM_SHARED_RESULT(PkgNotCompleted)
FARM_SHARED_RESULT(SendError)
FARM_SHARED_RESULT(RecvError)
FARM_SHARED_RESULT(StayInQueue)
FARM_SHARED_RESULT(SvrIsFull)
FARM_SHARED_RESULT(TokenSvrError)
FARM_SHARED_RESULT(AuthFailed)
FARM_SHARED_RESULT(WebviewClosed)
FARM_SHARED_RESULT(WebviewPageEvent)
FARM_SHARED_RESULT(LeafNotFound)
FARM_SHARED_RESULT(Others)
#undef FARM_SHARED_RESULT

void ConnectorResult::Reset(ConnectorErrorCode error, const std::string& reason) {
  ErrorCode = error;
  Reason = reason;
  // Cleared so that a reused record does not carry the numbers of an earlier result under a new
  // code.
  Extend = 0;
  Extend2 = 0;
  Extend3 = 0;
}

bool ConnectorResult::Equals(ConnectorResult* other) const {
  // A null argument compares as unequal instead of being dereferenced.
  return other && other->ErrorCode == ErrorCode && other->Extend == Extend &&
         other->Extend2 == Extend2 && other->Extend3 == Extend3;
}

std::string ConnectorResult::ToString() const {
  return fmt::format("{}, {}, {}, {}{}", CodeName(ErrorCode), Extend, Extend2, Extend3, Reason);
}

void ConnectorResult::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(static_cast<std::int32_t>(ErrorCode));
  writer.Write(Reason);
  writer.Write(Extend);
  writer.Write(Extend2);
  // Extend3 comes last and is 64 bits wide, unlike the two 32-bit extends before it; ReadFrom
  // relies on that place.
  writer.Write(Extend3);
}

void ConnectorResult::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(ErrorCode);
  reader.Read(Reason);
  reader.Read(Extend);
  reader.Read(Extend2);
  reader.Read(Extend3);
}

}  // namespace Nimbra
