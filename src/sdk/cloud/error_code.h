#pragma once

#include <cstdint>
#include <string>

/// The game-cloud SDK's result codes. Peers send them as int32; the numbering is theirs.
namespace Nimbra {

// The codes that a connector shares with the SDK: one list, so that the two enumerations cannot
// drift apart.
#define NIMBRA_CONNECTOR_CODES(CODE) \
  CODE(Success, 0)                   \
  CODE(InnerError, 1)                \
  CODE(NetworkException, 2)          \
  CODE(Timeout, 3)                   \
  CODE(InvalidArgument, 4)           \
  CODE(LengthError, 5)               \
  CODE(Unknown, 6)                   \
  CODE(Empty, 7)                     \
  CODE(NotInitialized, 9)            \
  CODE(NotSupported, 10)             \
  CODE(NotInstalled, 11)             \
  CODE(SystemError, 12)              \
  CODE(NoPermission, 13)             \
  CODE(InvalidGameId, 14)            \
  CODE(InvalidToken, 100)            \
  CODE(NoToken, 101)                 \
  CODE(AccessTokenExpired, 102)      \
  CODE(RefreshTokenExpired, 103)     \
  CODE(PayTokenExpired, 104)         \
  CODE(LoginFailed, 105)             \
  CODE(UserCancel, 106)              \
  CODE(UserDenied, 107)              \
  CODE(Checking, 108)                \
  CODE(NeedRealNameAuth, 109)        \
  CODE(NoConnection, 200)            \
  CODE(ConnectFailed, 201)           \
  CODE(IsConnecting, 202)            \
  CODE(GcpError, 203)                \
  CODE(PeerCloseConnection, 204)     \
  CODE(PeerStopSession, 205)         \
  CODE(PkgNotCompleted, 206)         \
  CODE(SendError, 207)               \
  CODE(RecvError, 208)               \
  CODE(StayInQueue, 209)             \
  CODE(SvrIsFull, 210)               \
  CODE(TokenSvrError, 211)           \
  CODE(AuthFailed, 212)              \
  CODE(Overflow, 213)                \
  CODE(DNSError, 214)
#define NIMBRA_ENUMERATOR(name, value) name = (value),

enum class ErrorCode : std::int32_t {
  NIMBRA_CONNECTOR_CODES(NIMBRA_ENUMERATOR) WebviewClosed = 400,
  WebviewPageEvent = 401,
  LeafNotFound = 500,
  PlatformNotFound = 501,
  AccDisabled = 502,
  LbsNeedOpenLocation = 600,
  LbsLocateFail = 601,
  Others = 10000,
};

/// The codes of a connector: those of `ErrorCode` up to `DNSError`.
enum class ConnectorErrorCode : std::int32_t { NIMBRA_CONNECTOR_CODES(NIMBRA_ENUMERATOR) };

#undef NIMBRA_ENUMERATOR
#undef NIMBRA_CONNECTOR_CODES

}  // namespace Nimbra
