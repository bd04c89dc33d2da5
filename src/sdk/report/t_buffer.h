#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/bytes.h"
#include "base/error.h"
#include "reflect/object.h"
#include "sdk/codec/wire.h"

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

/// Writes the shared format. A nested record that fails fails the write it is part of.
class HOST_ONLY TBufferWriter {
 public:
  using Record = TBufferBase;
  // The reporting binding's callers have always caught an unknown kind as a wrong argument.
  using UnsupportedError = ArgumentError;

  explicit TBufferWriter(size_t capacity = Wire::Sink::kInitialCapacity) : sink_(capacity) {}
  explicit TBufferWriter(Bytes stream) : sink_(std::move(stream)) {}

  template <std::integral T>
  void Write(T value) {
    sink_.Put(value);
  }
  /// A null text and the empty text are both a count of 0.
  void Write(std::string_view text) { sink_.PutText(text); }
  void Write(const char* text) { sink_.PutText(text ? text : ""); }
  void Write(const std::string& text) { sink_.PutText(text); }
  void Write(const std::optional<std::string>& text) { sink_.PutText(text ? *text : ""); }
  /// A null array writes a count of 0.
  void Write(const Bytes* bytes) { sink_.PutBytes(bytes ? ByteView(*bytes) : ByteView()); }
  void Write(ByteView bytes) { sink_.PutBytes(bytes); }
  /// The first `length` bytes of an array (-1: all of it), after their count.
  void Write(const Bytes* bytes, int length) {
    if (!bytes) return sink_.PutBytes(ByteView());
    sink_.PutBytes(*bytes, length);
  }
  /// A nested record, inline and without prefix; null writes nothing.
  void Write(const TBufferBase* record) {
    if (record) WriteRecord(*record);
  }

  /// The value writer: by the value's type, with the wider forms of the unsigned 16 and 32-bit
  /// integers that peers expect from it. A type that it does not know fails.
  template <class T>
  void WriteValue(const T& value) {
    Wire::WriteValue(*this, value);
  }
  /// A list: count, then each element by the value writer; null is a count of 0.
  template <class T>
  void WriteList(const std::vector<T>* list) {
    if (!list) return sink_.PutCount(0);
    Wire::WriteList(*this, *list);
  }
  /// A map: count, then each key and value by the value writer, in the map's order.
  template <class Map>
    requires Wire::kIsMap<Map>
  void WriteMap(const Map* map) {
    if (!map) return sink_.PutCount(0);
    Wire::WriteMap(*this, *map);
  }

  /// Forgets what was written; the room stays.
  void Reset() { sink_.Clear(); }
  size_t Length() const { return sink_.Data().size(); }
  /// A copy of the bytes written so far.
  Bytes GetBufferData() const { return sink_.Data(); }
  /// Copies the bytes written into `buffer` and gives their count; -1, copying nothing, when the
  /// buffer is shorter.
  int GetBufferData(std::span<uint8_t> buffer) const;

  void WriteRecord(const TBufferBase& record);
  Wire::Sink& sink() { return sink_; }

 private:
  Wire::Sink sink_;
};

/// Reads the shared format from bytes that it does not own: at the end a read gives 0 or nothing
/// and leaves its target; a value cut short, or a count beyond the bytes left, fails.
class HOST_ONLY TBufferReader {
 public:
  using Record = TBufferBase;

  TBufferReader() = default;
  /// The bytes are not copied: they must outlive the reading.
  explicit TBufferReader(ByteView bytes) : source_(bytes) {}

  void Reset() { source_.Reset(); }
  int Position() const { return source_.Position(); }
  bool IsEof() const { return source_.AtEnd(); }
  void ResetPosition() { source_.Rewind(); }

  bool Read(bool& target) {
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
  std::optional<Bytes> Read(Bytes& target) { return source_.TakeBytes(target); }
  /// A text: as a byte array in UTF-8; when that gives nothing the target stays.
  std::optional<std::string> Read(std::string& target) { return source_.TakeText(target); }
  std::optional<std::string> Read(std::optional<std::string>& target) {
    std::string text;
    if (!source_.TakeText(text)) return std::nullopt;
    return target = std::move(text);
  }
  /// A nested record decodes in place; null reads nothing.
  void Read(TBufferBase* record) {
    if (record) ReadRecord(*record);
  }

  /// Copies a counted array into `destination` only when 1 <= count < its size; gives the count,
  /// or 0.
  int ReadArray(std::span<uint8_t> destination) { return source_.TakeInto(destination); }
  /// Reads a count, or takes `count`, and decodes at most that many of the list's elements in
  /// place; never adds any. Gives how many were read.
  template <class T>
  int ReadList(std::vector<T>& list, std::optional<int32_t> count = std::nullopt) {
    return Wire::ReadListInPlace(*this, list, count);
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

  void ReadRecord(TBufferBase& record) {
    record.BeforeDecode(*this);
    record.ReadFrom(*this);
  }
  Wire::Source& source() { return source_; }

 private:
  Wire::Source source_;
};

}  // namespace Rqm
