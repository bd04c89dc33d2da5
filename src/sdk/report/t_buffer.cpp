#include "sdk/report/t_buffer.h"

namespace Rqm {

bool TBufferBase::Encode(std::optional<Bytes>& buffer) {
  return Codec::Encode<TBufferWriter>(*this, buffer);
}

bool TBufferBase::Encode(TBufferWriter* writer) { return Codec::Encode(*this, writer); }

bool TBufferBase::Decode(const std::optional<Bytes>& data) {
  if (!data) return false;
  TBufferReader reader(*data);
  return Codec::Decode(*this, &reader);
}

bool TBufferBase::Decode(TBufferReader* reader) { return Codec::Decode(*this, reader); }

}  // namespace Rqm
