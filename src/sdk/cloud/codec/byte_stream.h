#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/error.h"
#include "reflect/object.h"
#include "sdk/codec/wire.h"

/// A growable in-memory byte stream that record writers append to. A writer made over a stream
/// writes into it, so that whoever holds the stream sees every byte; the writer keeps it alive.
namespace Nimbra {

class ByteStream : public Object {
 public:
  ByteStream() : ByteStream(static_cast<std::int32_t>(Wire::Sink::kInitialCapacity)) {}
  explicit ByteStream(std::int32_t capacity) {
    stream_.capacity = capacity > 0 ? static_cast<size_t>(capacity) : 0;
    stream_.bytes.reserve(stream_.capacity);
  }

  /// A copy of the bytes written so far.
  Bytes ToArray() const { return stream_.bytes; }
  std::int32_t get_Length() const { return static_cast<std::int32_t>(stream_.bytes.size()); }
  std::int32_t get_Capacity() const { return static_cast<std::int32_t>(stream_.capacity); }

  HOST_ONLY Wire::Stream& Storage() { return stream_; }
  /// The storage of the stream a writer is made over; a writer needs one.
  HOST_ONLY static Wire::Stream& StorageFor(const Ref<ByteStream>& stream, const char* writer) {
    if (!stream) throw ArgumentError(std::string(writer) + " needs a stream to write into");
    return stream->Storage();
  }

 private:
  Wire::Stream stream_;
};

}  // namespace Nimbra
