#include "sdk/cloud/queue/queue_records.h"

namespace Nimbra {

void QueueInitInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(Url);
  writer.Write(AppId);
  writer.Write(OpenId);
  writer.Write(Token);
  writer.WriteValue(AuthType);
  writer.WriteValue(Channel);
  writer.Write(EnableManualUpdate);
}

void QueueInitInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(Url);
  reader.Read(AppId);
  reader.Read(OpenId);
  reader.Read(Token);
  reader.ReadValue(AuthType);
  reader.ReadValue(Channel);
  reader.Read(EnableManualUpdate);
}

void QueueStatusInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.WriteValue(Type);
  writer.WriteValue(ErrCode);
  writer.Write(ErrMsg);
  writer.Write(CurPosition);
  writer.Write(TotalCount);
  writer.Write(EstimatedTime);
}

void QueueStatusInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(Type);
  reader.ReadValue(ErrCode);
  reader.Read(ErrMsg);
  reader.Read(CurPosition);
  reader.Read(TotalCount);
  reader.Read(EstimatedTime);
}

void QueueFinishedInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.WriteValue(ErrCode);
  writer.Write(ErrMsg);
  writer.Write(Token);
  writer.Write(PassTime);
  writer.Write(JoinTime);
}

void QueueFinishedInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(ErrCode);
  reader.Read(ErrMsg);
  reader.Read(Token);
  reader.Read(PassTime);
  reader.Read(JoinTime);
}

}  // namespace Nimbra
