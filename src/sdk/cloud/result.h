/*
 * Declares two result records that can be encoded: Result with two extra numbers, and
 * ConnectorResult with a third, 64-bit one. Code that produces a result picks a constructor or,
 * for Result, a shared getter; code that receives one tests it with IsSuccess or Is.
 * ConnectorResult can also be reused in place through Reset.
 */
#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"
#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"
#include "sdk/cloud/error_code.h"

/// The results that game-cloud operations and native callbacks give: a code, a reason and up to
/// three extra numbers. Two results are equal when their codes are. `Result` keeps one shared,
/// read-only-by-convention record per common code; callbacks never decode into those.
namespace Nimbra {

// The member ErrorCode has the name of its enum, so the type is written as Nimbra::ErrorCode
// throughout the class.
class Result : public HelvarBufferBase {
 public:
  Result() = default;
  explicit Result(Nimbra::ErrorCode errorCode) : ErrorCode(errorCode) {}
  Result(Nimbra::ErrorCode errorCode, const std::string& reason)
      : ErrorCode(errorCode), Reason(reason) {}
  // The numbers come before the reason in the argument list, although Reason is declared and
  // initialized first. Extends that are not passed stay 0.
  Result(Nimbra::ErrorCode errorCode, std::int32_t ext, const std::string& reason)
      : ErrorCode(errorCode), Reason(reason), Extend(ext) {}
  Result(Nimbra::ErrorCode errorCode, std::int32_t ext, std::int32_t ext2,
         const std::string& reason)
      : ErrorCode(errorCode), Reason(reason), Extend(ext), Extend2(ext2) {}

  bool IsSuccess() const { return ErrorCode == Nimbra::ErrorCode::Success; }
  bool Is(Nimbra::ErrorCode code) const { return ErrorCode == code; }
  bool Equals(Result* other) const { return other && other->ErrorCode == ErrorCode; }
  // Built from the code alone, as Equals is, so results that are equal also have the same hash.
  std::int32_t GetHashCode() const { return static_cast<std::int32_t>(ErrorCode); }
  /// "ConnectFailed, 3, 4x": the code's name (or number), the two extends, then the reason.
  std::string ToString() const;

  bool operator==(Nimbra::ErrorCode code) const { return ErrorCode == code; }
  bool operator==(const Result& other) const { return ErrorCode == other.ErrorCode; }

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  // Each getter hands out the same record on every call, so writing to its fields would change the
  // result for all who hold it. Construct a Result of your own to add a reason or numbers.
  static Ref<Result> get_Success();
  static Ref<Result> get_InnerError();
  static Ref<Result> get_NetworkException();
  static Ref<Result> get_Timeout();
  static Ref<Result> get_InvalidArgument();
  static Ref<Result> get_LengthError();
  static Ref<Result> get_Unknown();
  static Ref<Result> get_Empty();
  static Ref<Result> get_NotInitialized();
  static Ref<Result> get_NotSupported();
  static Ref<Result> get_SystemError();
  static Ref<Result> get_NoPermission();
  static Ref<Result> get_InvalidGameId();
  static Ref<Result> get_InvalidToken();
  static Ref<Result> get_AccessTokenExpired();
  static Ref<Result> get_RefreshTokenExpired();
  static Ref<Result> get_LoginFailed();
  static Ref<Result> get_NoConnection();
  static Ref<Result> get_ConnectFailed();
  static Ref<Result> get_IsConnecting();
  static Ref<Result> get_GcpError();
  static Ref<Result> get_PeerCloseConnection();
  static Ref<Result> get_PeerStopSession();
  static Ref<Result> get_PkgNotCompleted();
  static Ref<Result> get_SendError();
  static Ref<Result> get_RecvError();
  static Ref<Result> get_StayInQueue();
  static Ref<Result> get_SvrIsFull();
  static Ref<Result> get_TokenSvrError();
  static Ref<Result> get_AuthFailed();
  static Ref<Result> get_WebviewClosed();
  static Ref<Result> get_WebviewPageEvent();
  static Ref<Result> get_LeafNotFound();
  static Ref<Result> get_Others();

  // A default-made record already reads as success, so set or decode the code before testing it.
  Nimbra::ErrorCode ErrorCode = Nimbra::ErrorCode::Success;
  std::string Reason;
  std::int32_t Extend = 0;
  std::int32_t Extend2 = 0;
};

// Unlike Result it has no shared instances, so a holder may overwrite its own record.
class ConnectorResult : public HelvarBufferBase {
 public:
  ConnectorResult() = default;
  explicit ConnectorResult(ConnectorErrorCode errorCode) : ErrorCode(errorCode) {}
  ConnectorResult(ConnectorErrorCode errorCode, const std::string& reason)
      : ErrorCode(errorCode), Reason(reason) {}
  ConnectorResult(ConnectorErrorCode errorCode, std::int32_t ext, const std::string& reason)
      : ErrorCode(errorCode), Reason(reason), Extend(ext) {}
  // No constructor takes Extend3; it starts at 0 and is assigned afterwards.
  ConnectorResult(ConnectorErrorCode errorCode, std::int32_t ext, std::int32_t ext2,
                  const std::string& reason)
      : ErrorCode(errorCode), Reason(reason), Extend(ext), Extend2(ext2) {}

  /// Sets code and reason and zeroes the extends.
  void Reset(ConnectorErrorCode error, const std::string& reason);
  // Changes the record into a success and wipes its reason and extends; IsSuccess is the test.
  void Success() { Reset(ConnectorErrorCode::Success, ""); }
  bool IsSuccess() const { return ErrorCode == ConnectorErrorCode::Success; }
  bool Is(ConnectorErrorCode code) const { return ErrorCode == code; }
  /// Code and the three extends; the reason does not count.
  bool Equals(ConnectorResult* other) const;
  // Agrees with Equals, which also compares the code and Extend: code 5 with Extend 3 gives 5 ^ 3
  // = 6. Extend2 and Extend3 are left out, which costs some collisions but keeps equal records on
  // equal hashes.
  std::int32_t GetHashCode() const { return static_cast<std::int32_t>(ErrorCode) ^ Extend; }
  std::string ToString() const;

  bool operator==(ConnectorErrorCode code) const { return ErrorCode == code; }
  // Looser than Equals: two records with the same code but Extend 3 and 4 match here and differ
  // there.
  bool operator==(const ConnectorResult& other) const { return ErrorCode == other.ErrorCode; }

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  ConnectorErrorCode ErrorCode = ConnectorErrorCode::Success;
  std::string Reason;
  std::int32_t Extend = 0;
  std::int32_t Extend2 = 0;
  std::int64_t Extend3 = 0;
};

}  // namespace Nimbra
