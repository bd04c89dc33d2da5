#pragma once

#include <optional>

#include "base/bytes.h"
#include "reflect/object.h"
#include "sdk/codec/buffer_codec.h"

/// The data-reporting records' binary form: the SDKs' shared record format (sdk/codec), as the
/// reporting library reads it. Records are used by one thread at a time.
namespace Rqm {

class TBufferWriter;
class TBufferReader;

/// A record that encodes itself: `BeforeEncode` then `WriteTo`, and the same for reading.
class TBufferBase : public Object {
 public:
  HOST_ONLY virtual void WriteTo(TBufferWriter& writer) = 0;
  HOST_ONLY virtual void ReadFrom(TBufferReader& reader) = 0;
  HOST_ONLY virtual void BeforeEncode(TBufferWriter&) {}
  HOST_ONLY virtual void BeforeDecode(TBufferReader&) {}

  /// False, and no bytes, when anything fails.
  bool Encode(std::optional<Bytes>& buffer);
  HOST_ONLY bool Encode(TBufferWriter* writer);
  /// False for null data or a failure; fields read before it keep their new values.
  bool Decode(const std::optional<Bytes>& data);
  HOST_ONLY bool Decode(TBufferReader* reader);
};

class HOST_ONLY TBufferWriter : public Codec::BasicWriter<TBufferWriter, TBufferBase> {
 public:
  using BasicWriter::BasicWriter;
};

class HOST_ONLY TBufferReader : public Codec::BasicReader<TBufferReader, TBufferBase> {
 public:
  using BasicReader::BasicReader;
};

}  // namespace Rqm
