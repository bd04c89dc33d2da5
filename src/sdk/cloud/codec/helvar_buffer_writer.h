#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/error.h"
#include "reflect/object.h"
#include "sdk/cloud/codec/byte_stream.h"
#include "sdk/cloud/codec/helvar_buffer_base.h"
#include "sdk/codec/wire.h"

/// Writes the game-cloud wire format. Each overload writes one kind of value; the value writer
/// `WriteValue` picks by type, with the widths of the wire (uint16 as 4 bytes, uint32 as 8).
namespace Nimbra {

class HelvarBufferWriter : public Object {
 public:
  using Record = HelvarBufferBase;
  using UnsupportedError = FormatError;

  HelvarBufferWriter() = default;
  explicit HelvarBufferWriter(std::int32_t capacity)
      : sink_(capacity > 0 ? static_cast<size_t>(capacity) : 0) {}
  /// Writes into `stream`, after the bytes it holds.
  explicit HelvarBufferWriter(const Ref<ByteStream>& stream)
      : stream_(stream), sink_(ByteStream::StorageFor(stream, "HelvarBufferWriter")) {}

  void Write(bool value) { sink_.Put(value); }
  void Write(std::uint8_t value) { sink_.Put(value); }
  void Write(std::int16_t value) { sink_.Put(value); }
  void Write(std::uint16_t value) { sink_.Put(value); }
  void Write(std::int32_t value) { sink_.Put(value); }
  void Write(std::uint32_t value) { sink_.Put(value); }
  void Write(std::int64_t value) { sink_.Put(value); }
  void Write(std::uint64_t value) { sink_.Put(value); }
  /// The empty text writes count 0 alone.
  void Write(const std::string& value) { sink_.PutText(value); }
  void Write(const Bytes& value) { sink_.PutBytes(value); }
  /// The first `length` bytes; -1 for all of them.
  void Write(const Bytes& value, std::int32_t length) { sink_.PutBytes(value, length); }
  /// The record inline; nothing for none. A failure of the record fails this write.
  void Write(HelvarBufferBase* record) {
    if (record) WriteRecord(*record);
  }

  /// A copy of the bytes of the stream written to.
  Bytes GetBufferData() const { return sink_.Data(); }
  /// The stream given to the writer; none when it writes to its own.
  Ref<ByteStream> get_stream() const { return stream_; }

  HOST_ONLY void WriteRecord(const HelvarBufferBase& record) {
    record.BeforeEncode(*this);
    record.WriteTo(*this);
  }
  template <class T>
  void WriteValue(const T& value) {
    Wire::WriteValue(*this, value);
  }
  template <class T>
  void WriteList(const std::vector<T>& list, std::int32_t count = -1) {
    Wire::WriteList(*this, list, count);
  }
  template <class Map>
  void WriteMap(const Map& map) {
    Wire::WriteMap(*this, map);
  }
  HOST_ONLY Wire::Sink& sink() { return sink_; }

 private:
  Ref<ByteStream> stream_;
  Wire::Sink sink_;
};

}  // namespace Nimbra
