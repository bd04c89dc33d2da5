#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "base/error.h"
#include "base/ordered_map.h"
#include "reflect/annotations.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// The one implementation of the SDKs' binary record format, which the game-cloud and the
/// data-reporting bindings both speak: big-endian integers, int32 counts ahead of texts, byte
/// arrays, lists and maps, and records written inline with no tag, length or version. A codec
/// family is a writer and a reader class of its own over a `Sink` and a `Source`; the value
/// writer, the readers and the record encoders below are templates over that family's writer and
/// reader. A family's writer names its record base as `Record` and the failure of the value
/// writer as `UnsupportedError`, gives its `Sink` as `sink()` and writes a record with
/// `WriteRecord`; its reader names `Record`, gives its `Source` as `source()` and reads a record
/// with `ReadRecord`. Not thread-safe; one codec call at a time.
namespace Wire {

template <std::integral T>
constexpr T ToBigEndian(T value) {
  if constexpr (std::endian::native == std::endian::big || sizeof(T) == 1) {
    return value;
  } else {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    std::make_unsigned_t<T> swapped = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
      swapped = static_cast<std::make_unsigned_t<T>>((swapped << 8) | (bits & 0xFF));
      bits = static_cast<std::make_unsigned_t<T>>(bits >> 8);
    }
    return static_cast<T>(swapped);
  }
}

/// The bytes of a stream and the room that the growth rule has given it.
struct HOST_ONLY Stream {
  Bytes bytes;
  size_t capacity = 0;
};

/// A growable byte stream that is only appended to: its own, or one that it is given.
class HOST_ONLY Sink {
 public:
  static constexpr size_t kInitialCapacity = 128;

  explicit Sink(size_t capacity = kInitialCapacity) {
    own_.capacity = capacity;
    own_.bytes.reserve(capacity);
  }
  /// Appends to a copy of `stream`, whose reserved room counts as the capacity.
  explicit Sink(Bytes stream) {
    own_.bytes = std::move(stream);
    own_.capacity = own_.bytes.capacity();
  }
  /// Appends to `stream` itself, which must outlive the sink.
  explicit Sink(Stream& stream) : target_(&stream) {}

  template <std::integral T>
  void Put(T value) {
    Ensure(sizeof(T));
    const T big = ToBigEndian(value);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&big);
    Bytes& bytes = Target().bytes;
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
  }
  void Put(bool value) { Put(static_cast<std::uint8_t>(value ? 1 : 0)); }

  /// Count, then the bytes; room for both is made at once.
  void PutText(std::string_view text) {
    Ensure(4 + text.size());
    PutCount(text.size());
    Raw(AsBytes(text));
  }

  /// Count, then the first `length` bytes (all of them for -1).
  void PutBytes(ByteView bytes, std::int32_t length = -1) {
    if (length < 0) length = static_cast<std::int32_t>(bytes.size());
    if (static_cast<size_t>(length) > bytes.size()) {
      throw ArgumentError(fmt::format("{} bytes asked of an array of {}", length, bytes.size()));
    }
    PutCount(static_cast<size_t>(length));
    Raw(bytes.first(static_cast<size_t>(length)));
  }

  void PutCount(size_t count) {
    if (count > static_cast<size_t>(INT32_MAX)) throw OverflowError("a count beyond int32");
    Put(static_cast<std::int32_t>(count));
  }

  const Bytes& Data() const { return Target().bytes; }
  size_t Capacity() const { return Target().capacity; }
  void Clear() { Target().bytes.clear(); }

 private:
  Stream& Target() { return target_ ? *target_ : own_; }
  const Stream& Target() const { return target_ ? *target_ : own_; }

  // The growth rule of the stream that peers size their buffers by.
  void Ensure(size_t needed) {
    Stream& stream = Target();
    if (stream.capacity < stream.bytes.size() || stream.capacity - stream.bytes.size() < needed) {
      stream.capacity = (stream.capacity + needed) * 2;
      stream.bytes.reserve(stream.capacity);
    }
  }
  void Raw(ByteView bytes) {
    Stream& stream = Target();
    if (stream.bytes.size() + bytes.size() > stream.capacity) {
      stream.capacity = std::max(stream.capacity * 2, stream.bytes.size() + bytes.size());
      stream.bytes.reserve(stream.capacity);
    }
    stream.bytes.insert(stream.bytes.end(), bytes.begin(), bytes.end());
  }

  Stream own_;
  Stream* target_ = nullptr;
};

/// Reads values back from a buffer that it does not own. Past the end a read gives nothing and
/// changes nothing; a value cut short, or a count beyond the bytes left, fails with `FormatError`.
class HOST_ONLY Source {
 public:
  Source() = default;
  explicit Source(ByteView buffer) : buffer_(buffer), present_(true) {}

  void Reset() {
    buffer_ = {};
    present_ = false;
    position_ = 0;
  }
  void Rewind() { position_ = 0; }
  bool AtEnd() const { return !present_ || position_ >= buffer_.size(); }
  size_t Left() const { return AtEnd() ? 0 : buffer_.size() - position_; }
  bool HasBuffer() const { return present_; }
  ByteView Buffer() const { return buffer_; }
  std::int32_t Position() const { return static_cast<std::int32_t>(position_); }
  void SetPosition(std::int32_t position) {
    position_ = position < 0 ? 0 : static_cast<size_t>(position);
  }

  /// False at the end, leaving `target` as it was.
  template <std::integral T>
  bool Take(T& target) {
    if (AtEnd()) return false;
    Need(sizeof(T));
    T big;
    std::memcpy(&big, buffer_.data() + position_, sizeof(T));
    position_ += sizeof(T);
    target = ToBigEndian(big);
    return true;
  }
  bool Take(bool& target) {
    std::uint8_t byte = 0;
    if (!Take(byte)) {
      target = false;
      return false;
    }
    target = byte != 0;
    return true;
  }

  /// A count that must not exceed the bytes left; nothing at the end.
  std::optional<std::int32_t> Count() {
    std::int32_t count = 0;
    if (!Take(count)) return std::nullopt;
    if (count > 0) Need(static_cast<size_t>(count));
    return count;
  }

  /// Into `target` only when something was read: nothing, and `target` kept, at the end or for
  /// a count below 1.
  std::optional<Bytes> TakeBytes(Bytes& target) {
    std::optional<Bytes> bytes = TakeBytes();
    if (bytes) target = *bytes;
    return bytes;
  }
  /// A text as its UTF-8 bytes, with the rules of `TakeBytes`.
  std::optional<std::string> TakeText(std::string& target) {
    const std::optional<Bytes> bytes = TakeBytes();
    if (!bytes) return std::nullopt;
    target.assign(AsText(*bytes));
    return target;
  }

  /// Count and bytes; nothing at the end or for a count below 1.
  std::optional<Bytes> TakeBytes() {
    const std::optional<std::int32_t> count = Count();
    if (!count || *count < 1) return std::nullopt;
    Bytes bytes(buffer_.begin() + static_cast<std::ptrdiff_t>(position_),
                buffer_.begin() + static_cast<std::ptrdiff_t>(position_ + *count));
    position_ += static_cast<size_t>(*count);
    return bytes;
  }

  /// Copies a counted array only when it is shorter than `destination`; gives its count or 0.
  std::int32_t TakeInto(std::span<std::uint8_t> destination) {
    if (!present_ || destination.empty()) return 0;
    const std::optional<std::int32_t> count = Count();
    if (!count || *count < 1 || static_cast<size_t>(*count) >= destination.size()) return 0;
    std::memcpy(destination.data(), buffer_.data() + position_, static_cast<size_t>(*count));
    position_ += static_cast<size_t>(*count);
    return *count;
  }

 private:
  void Need(size_t width) const {
    if (Left() < width) {
      throw FormatError(
          fmt::format("{} bytes needed at {} of a buffer of {}", width, position_, buffer_.size()));
    }
  }

  ByteView buffer_;
  bool present_ = false;
  size_t position_ = 0;
};

template <class T>
inline constexpr bool kIsList = false;
template <class T>
inline constexpr bool kIsList<std::vector<T>> = true;

template <class T>
inline constexpr bool kIsMap = false;
template <class K, class V>
inline constexpr bool kIsMap<std::map<K, V>> = true;
template <class K, class V>
inline constexpr bool kIsMap<std::unordered_map<K, V>> = true;
template <class K, class V>
inline constexpr bool kIsMap<OrderedMap<K, V>> = true;

template <class T>
std::string ValueText(const T& value) {
  if constexpr (std::is_arithmetic_v<T>) {
    return fmt::format("{}", value);
  } else if constexpr (std::is_enum_v<T>) {
    return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
  } else {
    return Reflect::ReadableName(typeid(value));
  }
}

/// The value writer: the run-time kinds that the wire carries, with the widths that peers read.
/// uint16 goes as an int32 and uint32 as an int64, unlike their own overloads.
template <class Writer, class T>
void WriteValue(Writer& writer, const T& value) {
  using Record = typename Writer::Record;
  using Unsupported = typename Writer::UnsupportedError;
  Sink& sink = writer.sink();
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t> ||
                std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> ||
                std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) {
    sink.Put(value);
  } else if constexpr (std::is_same_v<T, std::uint16_t>) {
    sink.Put(static_cast<std::int32_t>(value));
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    sink.Put(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    sink.PutText(value);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (!value) throw ArgumentError("write object error: a null value");
    sink.PutText(*value);
  } else if constexpr (std::is_same_v<T, Bytes>) {
    sink.PutBytes(value);
  } else if constexpr (std::is_base_of_v<Record, T>) {
    writer.WriteRecord(value);
  } else if constexpr (kIsRef<T>) {
    if (!value) throw ArgumentError("write object error: a null value");
    WriteValue(writer, *value);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (std::is_same_v<std::underlying_type_t<T>, std::int32_t>) {
      sink.Put(static_cast<std::int32_t>(value));
    } else {
      throw Unsupported("write object error: unsupport type. " + ValueText(value) + "\n");
    }
  } else {
    throw Unsupported("write object error: unsupport type. " + ValueText(value) + "\n");
  }
}

template <class Writer, class T>
void WriteList(Writer& writer, const std::vector<T>& list, std::int32_t count = -1) {
  if (count < 0) count = static_cast<std::int32_t>(list.size());
  if (static_cast<size_t>(count) > list.size()) {
    throw ArgumentError(fmt::format("{} elements asked of a list of {}", count, list.size()));
  }
  writer.sink().Put(count);
  for (std::int32_t i = 0; i < count; ++i) WriteValue(writer, list[static_cast<size_t>(i)]);
}

template <class Writer, class Map>
  requires kIsMap<Map>
void WriteMap(Writer& writer, const Map& map) {
  writer.sink().PutCount(map.size());
  for (const auto& [key, value] : map) {
    WriteValue(writer, key);
    WriteValue(writer, value);
  }
}

/// The generic reader: reads into `target` by its type. A record target that is empty is made
/// first and a record held by value decodes in place; a list is refilled; a map is replaced only
/// when the count is at least 1.
template <class Reader, class T>
T& ReadValue(Reader& reader, T& target) {
  using Record = typename Reader::Record;
  Source& source = reader.source();
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T>) {
    source.Take(target);
  } else if constexpr (std::is_enum_v<T>) {
    std::int32_t value = static_cast<std::int32_t>(target);
    if (source.Take(value)) target = static_cast<T>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    const std::optional<Bytes> bytes = source.TakeBytes();
    target = bytes ? std::string(AsText(*bytes)) : std::string();
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    const std::optional<Bytes> bytes = source.TakeBytes();
    target = bytes ? std::optional<std::string>(AsText(*bytes)) : std::nullopt;
  } else if constexpr (std::is_same_v<T, Bytes>) {
    // An array target is left as it stands.
  } else if constexpr (kIsRef<T>) {
    static_assert(std::is_base_of_v<Record, typename T::element_type>, "a record of the family");
    if (!target) target = New<typename T::element_type>();
    reader.ReadRecord(*target);
  } else if constexpr (std::is_base_of_v<Record, T>) {
    reader.ReadRecord(target);
  } else if constexpr (kIsList<T>) {
    target.clear();
    const std::optional<std::int32_t> count = source.Count();
    for (std::int32_t i = 0; count && i < *count; ++i) {
      typename T::value_type item{};
      target.push_back(ReadValue(reader, item));
    }
  } else if constexpr (kIsMap<T>) {
    const std::optional<std::int32_t> count = source.Count();
    if (count && *count >= 1) {
      T map;
      for (std::int32_t i = 0; i < *count; ++i) {
        std::remove_const_t<typename T::key_type> key{};
        typename T::mapped_type value{};
        ReadValue(reader, key);
        ReadValue(reader, value);
        map[key] = std::move(value);
      }
      target = std::move(map);
    }
  } else {
    throw FormatError("read object error: unsupport type:" + Reflect::ReadableName(typeid(T)) +
                      " value:" + ValueText(target));
  }
  return target;
}

/// Reads a count (or takes `count`) and at most that many of the list's own elements in place.
template <class Reader, class T>
std::int32_t ReadListInPlace(Reader& reader, std::vector<T>& list,
                             std::optional<std::int32_t> count = std::nullopt) {
  if (!count) count = reader.source().Count();
  if (!count) return 0;
  std::int32_t read = 0;
  for (; read < *count && static_cast<size_t>(read) < list.size(); ++read) {
    ReadValue(reader, list[static_cast<size_t>(read)]);
  }
  return read;
}

/// Encodes `record` on its own: false, and no bytes, when anything fails (a nested record's
/// failure included).
template <class Writer, class Record>
bool EncodeRecord(const Record& record, std::optional<Bytes>& buffer) {
  try {
    Writer writer;
    writer.WriteRecord(record);
    buffer = writer.sink().Data();
    return true;
  } catch (const std::exception&) {
    buffer.reset();
    return false;
  }
}

/// Appends `record` to `writer`; what was written before a failure stays there.
template <class Writer, class Record>
bool EncodeRecord(const Record& record, Writer& writer) {
  try {
    writer.WriteRecord(record);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

/// Decodes `record` in place; the fields read before a failure keep their new values.
template <class Reader, class Record>
bool DecodeRecord(Record& record, Reader& reader) {
  try {
    reader.ReadRecord(record);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Wire
