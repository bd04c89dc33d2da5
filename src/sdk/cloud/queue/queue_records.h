#pragma once

#include <cstdint>
#include <string>

#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"
#include "sdk/cloud/connector/connector_types.h"
#include "sdk/cloud/error_code.h"

/// The login queue's records, fields in wire order.
namespace Nimbra {

class QueueInitInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::string Url;
  std::string AppId;
  std::string OpenId;
  std::string Token;
  ::Nimbra::AuthType AuthType = ::Nimbra::AuthType::None;
  ChannelType Channel = ChannelType::None;
  bool EnableManualUpdate = false;
};

enum class QueueStatusType : std::int32_t { Invalid = 0, JoinQueue = 1, ExitQueue = 2, Status = 3 };

class QueueStatusInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  QueueStatusType Type = QueueStatusType::Invalid;
  ErrorCode ErrCode = ErrorCode::Success;
  std::string ErrMsg;
  std::int32_t CurPosition = 0;
  std::int32_t TotalCount = 0;
  std::int32_t EstimatedTime = 0;
};

class QueueFinishedInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  ErrorCode ErrCode = ErrorCode::Success;
  std::string ErrMsg;
  std::string Token;
  std::string PassTime;
  std::string JoinTime;
};

}  // namespace Nimbra
