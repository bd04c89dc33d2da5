/*
 * Joins the records' own encoding calls to the shared wire routines, and copies out what a writer
 * holds.
 */
#include "sdk/report/t_buffer.h"

#include <algorithm>

namespace Rqm {

bool TBufferBase::Encode(std::optional<Bytes>& buffer) {
  return Wire::EncodeRecord<TBufferWriter>(*this, buffer);
}

bool TBufferBase::Encode(TBufferWriter* writer) {
  return writer && Wire::EncodeRecord(*this, *writer);
}

bool TBufferBase::Decode(const std::optional<Bytes>& data) {
  if (!data) return false;
  // The explicit `ByteView` selects the reader that works in place, without a copy; `data`
  // outlives it here.
  TBufferReader reader{ByteView(*data)};
  return Wire::DecodeRecord(*this, reader);
}

bool TBufferBase::Decode(TBufferReader* reader) {
  return reader && Wire::DecodeRecord(*this, *reader);
}

std::int32_t TBufferWriter::GetBufferData(Bytes& buffer) const {
  const Bytes& written = sink_.Data();
  // With 10 bytes written, a buffer of 8 gives -1; one of 16 gets them in front and keeps its last
  // 6.
  if (buffer.size() < written.size()) return -1;
  std::copy(written.begin(), written.end(), buffer.begin());
  return static_cast<std::int32_t>(written.size());
}

// Reporting records write themselves through operations that are not const.
void TBufferWriter::WriteRecord(const TBufferBase& record) {
  auto& writable = const_cast<TBufferBase&>(record);
  writable.BeforeEncode(*this);
  writable.WriteTo(*this);
}

}  // namespace Rqm
