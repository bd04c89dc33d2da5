#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/bytes.h"
#include "base/error.h"
#include "reflect/object.h"
#include "sdk/cloud/codec/byte_stream.h"
#include "sdk/codec/wire.h"

/// The data-reporting records' binary form: the SDKs' shared record format (sdk/codec), as the
/// reporting library reads it. Records are used by one thread at a time.
namespace Rqm {

class TBufferWriter;
class TBufferReader;

/// A record that encodes itself: `BeforeEncode` then `WriteTo`, and the same for reading.
class TBufferBase : public Object {
 public:
  virtual void WriteTo(TBufferWriter& writer) = 0;
  virtual void ReadFrom(TBufferReader& reader) = 0;
  virtual void BeforeEncode(TBufferWriter&) {}
  virtual void BeforeDecode(TBufferReader&) {}

  /// False, and no bytes, when anything fails.
  bool Encode(std::optional<Bytes>& buffer);
  /// Appends to `writer`; bytes written before a failure stay there. False for none.
  bool Encode(TBufferWriter* writer);
  /// False for null data or a failure; fields read before it keep their new values.
  bool Decode(const std::optional<Bytes>& data);
  bool Decode(TBufferReader* reader);
};

/// Writes the shared format. A nested record that fails fails the write it is part of.
class TBufferWriter : public Object {
 public:
  using Record = TBufferBase;
  // The reporting binding's callers have always caught an unknown kind as a wrong argument.
  using UnsupportedError = ArgumentError;

  TBufferWriter() = default;
  explicit TBufferWriter(std::int32_t capacity)
      : sink_(capacity > 0 ? static_cast<size_t>(capacity) : 0) {}
  /// Writes into `stream`, after the bytes it holds, as the game-cloud writer does.
  explicit TBufferWriter(const Ref<Nimbra::ByteStream>& stream)
      : stream_(stream), sink_(Nimbra::ByteStream::StorageFor(stream, "TBufferWriter")) {}

  void Write(bool value) { sink_.Put(value); }
  void Write(std::uint8_t value) { sink_.Put(value); }
  void Write(std::int16_t value) { sink_.Put(value); }
  void Write(std::uint16_t value) { sink_.Put(value); }
  void Write(std::int32_t value) { sink_.Put(value); }
  void Write(std::uint32_t value) { sink_.Put(value); }
  void Write(std::int64_t value) { sink_.Put(value); }
  void Write(std::uint64_t value) { sink_.Put(value); }
  /// The empty text writes a count of 0 alone.
  void Write(const std::string& text) { sink_.PutText(text); }
  /// A null array writes a count of 0.
  void Write(const std::optional<Bytes>& bytes) {
    sink_.PutBytes(bytes ? ByteView(*bytes) : ByteView());
  }
  /// A nested record, inline and without prefix; null writes nothing.
  void Write(TBufferBase* record) {
    if (record) WriteRecord(*record);
  }
  /// A map of texts: count, then each key and value; null is a count of 0.
  void Write(const std::optional<std::map<std::string, std::string>>& map) {
    WriteMap(map ? &*map : nullptr);
  }

  /// The value writer: by the value's type, with the wider forms of the unsigned 16 and 32-bit
  /// integers that peers expect from it. A type that it does not know fails.
  template <class T>
  void WriteValue(const T& value) {
    Wire::WriteValue(*this, value);
  }
  /// A map: count, then each key and value by the value writer, in the map's order.
  template <class Map>
    requires Wire::kIsMap<Map>
  void WriteMap(const Map* map) {
    if (!map) return sink_.PutCount(0);
    Wire::WriteMap(*this, *map);
  }

  /// The stream given to the writer; none when it writes to its own.
  Ref<Nimbra::ByteStream> get_stream() const { return stream_; }

  /// Forgets what was written; the room stays.
  void Reset() { sink_.Clear(); }
  std::int32_t Length() const { return static_cast<std::int32_t>(sink_.Data().size()); }
  /// A copy of the bytes written so far.
  Bytes GetBufferData() const { return sink_.Data(); }
  /// Copies the bytes written into the start of `buffer` and gives their count; -1, copying
  /// nothing, when the buffer is shorter.
  std::int32_t GetBufferData(Bytes& buffer) const;

  HOST_ONLY void WriteRecord(const TBufferBase& record);
  HOST_ONLY Wire::Sink& sink() { return sink_; }

 private:
  Ref<Nimbra::ByteStream> stream_;
  Wire::Sink sink_;
};

/// Reads the shared format: at the end a read gives 0 or nothing and leaves its target; a value
/// cut short, or a count beyond the bytes left, fails.
class TBufferReader : public Object {
 public:
  using Record = TBufferBase;

  TBufferReader() = default;
  /// Reads a copy of `bytes` (scripts hand over texts, which do not stay in place).
  explicit TBufferReader(const Bytes& bytes) : owned_(bytes), source_(owned_) {}
  /// Reads `bytes` where they are; they must outlive the reading.
  HOST_ONLY explicit TBufferReader(ByteView bytes) : source_(bytes) {}

  Bytes get_buffer() const { return Bytes(source_.Buffer().begin(), source_.Buffer().end()); }
  std::int32_t get_position() const { return source_.Position(); }
  void set_position(std::int32_t position) { source_.SetPosition(position); }

  /// Drops the buffer.
  void Reset() {
    source_.Reset();
    owned_.clear();
  }
  int Position() const { return source_.Position(); }
  void ResetPosition() { source_.Rewind(); }

  // Scripts decode whole records: a one-argument operation that writes back a number or a text
  // cannot be told apart from its neighbours by the value a script passes.
  HOST_ONLY bool Read(bool& target) {
    source_.Take(target);
    return target;
  }
  template <std::integral T>
    requires(!std::is_same_v<T, bool>)
  T Read(T& target) {
    return source_.Take(target) ? target : T{};
  }
  /// A byte array: nothing at the end or for a count below 1 (which is consumed).
  std::optional<Bytes> Read(std::optional<Bytes>& target) {
    std::optional<Bytes> bytes = source_.TakeBytes();
    if (bytes) target = bytes;
    return bytes;
  }
  HOST_ONLY std::optional<Bytes> Read(Bytes& target) { return source_.TakeBytes(target); }
  /// A text: as a byte array in UTF-8; when that gives nothing the target stays.
  HOST_ONLY std::optional<std::string> Read(std::string& target) {
    return source_.TakeText(target);
  }
  HOST_ONLY std::optional<std::string> Read(std::optional<std::string>& target) {
    std::string text;
    if (!source_.TakeText(text)) return std::nullopt;
    return target = std::move(text);
  }
  /// A nested record decodes in place; null reads nothing.
  void Read(TBufferBase* record) {
    if (record) ReadRecord(*record);
  }

  /// The generic reader: scalars, texts, records, and lists and maps of them.
  template <class T>
  void ReadValue(T& target) {
    // Reporting records read texts and byte arrays here as their plain readers do: an empty one
    // keeps the field, and an array is read rather than passed over.
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>> ||
                  std::is_same_v<T, Bytes>) {
      Read(target);
    } else {
      Wire::ReadValue(*this, target);
    }
  }

  HOST_ONLY void ReadRecord(TBufferBase& record) {
    record.BeforeDecode(*this);
    record.ReadFrom(*this);
  }
  HOST_ONLY Wire::Source& source() { return source_; }

 private:
  Bytes owned_;
  Wire::Source source_;
};

}  // namespace Rqm
