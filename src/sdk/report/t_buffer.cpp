#include "sdk/report/t_buffer.h"

#include <cstring>

namespace Rqm {

bool TBufferBase::Encode(std::optional<Bytes>& buffer) {
  return Wire::EncodeRecord<TBufferWriter>(*this, buffer);
}

bool TBufferBase::Encode(TBufferWriter* writer) {
  return writer && Wire::EncodeRecord(*this, *writer);
}

bool TBufferBase::Decode(const std::optional<Bytes>& data) {
  if (!data) return false;
  TBufferReader reader(*data);
  return Wire::DecodeRecord(*this, reader);
}

bool TBufferBase::Decode(TBufferReader* reader) {
  return reader && Wire::DecodeRecord(*this, *reader);
}

int TBufferWriter::GetBufferData(std::span<uint8_t> buffer) const {
  const Bytes& written = sink_.Data();
  if (buffer.size() < written.size()) return -1;
  std::memcpy(buffer.data(), written.data(), written.size());
  return static_cast<int>(written.size());
}

// Reporting records write themselves through operations that are not const.
void TBufferWriter::WriteRecord(const TBufferBase& record) {
  auto& writable = const_cast<TBufferBase&>(record);
  writable.BeforeEncode(*this);
  writable.WriteTo(*this);
}

}  // namespace Rqm
