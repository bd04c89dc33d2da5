#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"

/// The lock-step records, fields in wire order: the session's options and results, one player's
/// input inside a frame, the frames, and the room maker's records.
namespace Nimbra::LockStep {

enum class LockStepManualUpdateOption : std::int32_t {
  NotSet = 0,
  UpdateCallback = 1,
  UpdateLoop = 2,
  UpdateAll = 3
};
enum class LockStepStatus : std::int32_t {
  Uninitialized = 0,
  Idle = 1,
  Logining = 2,
  Logined = 3,
  Logouting = 4
};
enum class LockStepState : std::int32_t {
  Fighting = 0,
  Reconnecting = 1,
  Reconnected = 2,
  StayInQueue = 3,
  Error = 4
};
/// Bits.
enum class LockStepInputFlag : std::int32_t { None = 0, Subscribe = 1, DuplicateUpstream = 16 };
/// Bits.
enum class LockStepBroadcastFlag : std::int32_t {
  None = 0,
  Subscribe = 1,
  GameServerOnly = 2,
  DuplicateUpstream = 16,
  DuplicateDownstream = 32,
  DownstreamReliable = 64
};
enum class LockStepErrorCode : std::int32_t {
  Success = 0,
  ConnectFailed = 1,
  NetowrkException = 2,
  Timeout = 3,
  Unknown = 4,
  SessionStop = 5,
  ServerFull = 6,
  StayInQueue = 7,
  RoomNotFound = 8,
  UserNotFound = 9,
  AuthFailed = 10,
  LogoutNotFinished = 11,
  Uninitialized = 12,
  LastLoginNotFinished = 13,
  AlreadyLogged = 14,
  BusinessError = 100
};
/// Bits.
enum class RelayDataFlag : std::int32_t { PlayerStatus = 1 };

class LockStepInitializeInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::int32_t MaxBufferSize = 102400;
  std::int32_t StartFrameId = 0;
  LockStepManualUpdateOption ManualUpdateOption = LockStepManualUpdateOption::NotSet;
  bool IsTcpCritical = false;
  std::int32_t MaxHistorySize = 0;
  bool EnableMesh = false;
};

class LockStepResult : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  bool IsSuccess() const { return Error == LockStepErrorCode::Success; }
  /// The error's name, ", ", the two codes and the reason, each after ", ".
  std::string ToString() const;

  LockStepErrorCode Error = LockStepErrorCode::Success;
  std::string Reason;
  std::int32_t ExtCode = 0;
  std::int32_t ExtCode2 = 0;
};

/// One player's input inside a frame. Its data array of 1,024 bytes is made once and reused;
/// `dataLength` says how many of its bytes count. A record of 1,024 bytes or more fails to decode.
class RelayData : public HelvarBufferBase {
 public:
  static constexpr std::int32_t kCapacity = 1024;

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  bool IsPlayerOnline() const {
    return (Flag & static_cast<std::int32_t>(RelayDataFlag::PlayerStatus)) != 0;
  }
  Ref<RelayData> Clone() const;
  void CopyTo(const Ref<RelayData>& dest) const;
  /// Copies the valid bytes to the start of `buffer`, as far as it holds them; gives
  /// `dataLength`, or 0 for no buffer.
  std::int32_t PeekData(std::optional<Bytes>& buffer) const;

  std::int32_t PlayerId = 0;
  std::int32_t Flag = 0;
  std::int32_t DelayMS = 0;
  Bytes data = Bytes(kCapacity);
  std::int32_t dataLength = 0;
  std::int32_t SequenceId = 0;
};

/// One frame. Its record list is kept and refilled; only the first `ValidDataCount` count.
class FrameInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  void Clear();
  Ref<FrameInfo> Clone() const;
  void CopyTo(const Ref<FrameInfo>& dest) const;

  std::int32_t FrameId = 0;
  std::int32_t RecvTickMS = 0;
  std::int32_t ValidDataCount = 0;
  std::vector<Ref<RelayData>> DataCollection;
};

class FrameCollection : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::vector<Ref<FrameInfo>> Frames;
};

class FrameProfile : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::uint32_t frameID = 0;
  bool alreadyPeeked = false;
  std::uint8_t inputCount = 0;
  std::uint32_t minInputSeqID = 0;
  std::uint32_t maxInputSeqID = 0;
  std::uint32_t lostInputCount = 0;
  std::uint32_t lostFrameCount = 0;
  std::int32_t inputIntervalMS = 0;
  std::int32_t recvIntervalMS = 0;
  std::int32_t peekIntervalMS = 0;
  std::uint16_t recvTimeMS = 0;
  std::uint16_t peekTimeMS = 0;
  std::uint16_t inputQueueLen = 0;
  std::uint16_t inputQueueValidLen = 0;
  std::uint16_t recvQueueLen = 0;
  std::uint16_t recvQueueValidLen = 0;
  std::uint16_t peekQueueLen = 0;
  std::uint16_t peekQueueValidLen = 0;
  std::uint16_t inputSpeedMS = 0;
  std::uint16_t recvSpeedMS = 0;
};

class LockStepCreateRoomInitInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::int32_t UserCount = 0;
  std::int32_t FrameIntervalTimeMs = 66;
  std::int32_t WaitTimeMs = 0;
  bool AutoStartFrame = false;
  std::string BusinessId;
  std::string BusinessKey;
};

/// The access texts of a room, one per player.
class LockStepRoomUserCollection : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::vector<std::string> RoomUserCollection;
};

}  // namespace Nimbra::LockStep
