#pragma once

#include <fmt/core.h>

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/bytes.h"
#include "base/error.h"
#include "base/ordered_map.h"

/// The SDKs' binary record format, written once for every family of records that uses it: values
/// in the order a record writes them, integers big-endian, an int32 count before texts, byte
/// arrays, lists and maps, no tags, no lengths, no version. A family is a record base with
/// `BeforeEncode`, `WriteTo`, `BeforeDecode` and `ReadFrom`, and a writer and a reader class that
/// derive from the templates below with themselves as `Self`. Peers decode exactly this layout.
/// A writer or a reader is used by one thread at a time.
namespace Codec {

template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<std::vector<T>> = true;

template <class T>
constexpr bool kIsMap = false;
template <class K, class V>
constexpr bool kIsMap<std::map<K, V>> = true;
template <class K, class V>
constexpr bool kIsMap<OrderedMap<K, V>> = true;

/// Host order to network order and back.
template <std::integral T>
T ReverseEndian(T value) {
  if constexpr (std::endian::native == std::endian::big || sizeof(T) == 1) {
    return value;
  } else {
    using U = std::make_unsigned_t<T>;
    U bits = static_cast<U>(value);
    U swapped = 0;
    for (size_t i = 0; i < sizeof(T); ++i, bits >>= 8)
      swapped = static_cast<U>(swapped << 8 | (bits & 0xff));
    return static_cast<T>(swapped);
  }
}

template <class Self, class Record>
class BasicWriter {
 public:
  static constexpr size_t kInitialCapacity = 128;

  explicit BasicWriter(size_t capacity = kInitialCapacity) : capacity_(capacity) {
    stream_.reserve(capacity_);
  }
  explicit BasicWriter(Bytes stream) : stream_(std::move(stream)), capacity_(stream_.capacity()) {}

  void Write(bool value) { Put<uint8_t>(value ? 1 : 0); }
  void Write(uint8_t value) { Put(value); }
  void Write(int16_t value) { Put(value); }
  void Write(uint16_t value) { Put(value); }
  void Write(int32_t value) { Put(value); }
  void Write(uint32_t value) { Put(value); }
  void Write(int64_t value) { Put(value); }
  void Write(uint64_t value) { Put(value); }

  /// A null text and the empty text are both a count of 0.
  void Write(std::string_view text) {
    Room(4 + text.size());
    Put(static_cast<int32_t>(text.size()));
    stream_.insert(stream_.end(), text.begin(), text.end());
  }
  void Write(const char* text) { Write(std::string_view(text ? text : "")); }
  void Write(const std::string& text) { Write(std::string_view(text)); }
  void Write(const std::optional<std::string>& text) { Write(std::string_view(text ? *text : "")); }

  /// A null array writes a count of 0.
  void Write(const Bytes* bytes) { Write(bytes ? ByteView(*bytes) : ByteView()); }
  void Write(ByteView bytes) {
    Room(4 + bytes.size());
    Put(static_cast<int32_t>(bytes.size()));
    stream_.insert(stream_.end(), bytes.begin(), bytes.end());
  }

  /// The first `length` bytes of an array (-1: all of it), after their count.
  void Write(const Bytes* bytes, int length) {
    if (!bytes) return Write(ByteView());
    const size_t count = length < 0 ? bytes->size() : static_cast<size_t>(length);
    if (count > bytes->size()) throw ArgumentError("the length is beyond the array");
    Write(ByteView(bytes->data(), count));
  }

  /// A nested record, inline and without prefix; its own failure leaves what it wrote. Null
  /// writes nothing.
  void Write(const Record* record) {
    if (!record) return;
    try {
      const_cast<Record*>(record)->BeforeEncode(self());
      const_cast<Record*>(record)->WriteTo(self());
    } catch (const std::exception&) {
    }
  }

  /// The value writer: by the value's type, with the wider forms of the unsigned 16 and 32-bit
  /// integers that peers expect from it. A type that it does not know fails.
  template <class T>
  void WriteValue(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, uint8_t> || std::is_same_v<V, bool> ||
                  std::is_same_v<V, int16_t> || std::is_same_v<V, int32_t> ||
                  std::is_same_v<V, int64_t> || std::is_same_v<V, uint64_t>) {
      Write(value);
    } else if constexpr (std::is_same_v<V, uint16_t>) {
      Write(static_cast<int32_t>(value));
    } else if constexpr (std::is_same_v<V, uint32_t>) {
      Write(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
      Write(std::string_view(value));
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
      if (!value) throw ArgumentError("write object error: the value is null");
      Write(std::string_view(*value));
    } else if constexpr (std::is_same_v<V, Bytes>) {
      Write(ByteView(value));
    } else if constexpr (std::is_enum_v<V> && sizeof(V) == 4) {
      Write(static_cast<int32_t>(value));
    } else if constexpr (std::is_base_of_v<Record, V>) {
      Write(static_cast<const Record*>(&value));
    } else {
      if constexpr (std::is_arithmetic_v<V>) {
        Unsupported(fmt::format("{}", value));
      } else {
        Unsupported(typeid(V).name());
      }
    }
  }

  /// A list: count, then each element by the value writer.
  template <class T>
  void WriteList(const std::vector<T>* list) {
    if (!list) return Write(int32_t{0});
    Write(static_cast<int32_t>(list->size()));
    for (const T& element : *list) WriteValue(element);
  }

  /// A map: count, then each key and value by the value writer, in the map's order.
  template <class Map>
    requires kIsMap<Map>
  void WriteMap(const Map* map) {
    if (!map) return Write(int32_t{0});
    Write(static_cast<int32_t>(map->size()));
    for (const auto& [key, value] : *map) {
      WriteValue(key);
      WriteValue(value);
    }
  }

  /// Forgets what was written; the room stays.
  void Reset() { stream_.clear(); }
  size_t Length() const { return stream_.size(); }

  /// A copy of the bytes written so far.
  Bytes GetBufferData() const { return stream_; }

  /// Copies the bytes written into `buffer` and gives their count; -1, copying nothing, when the
  /// buffer is shorter.
  int GetBufferData(std::span<uint8_t> buffer) const {
    if (buffer.size() < stream_.size()) return -1;
    std::memcpy(buffer.data(), stream_.data(), stream_.size());
    return static_cast<int>(stream_.size());
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }

  [[noreturn]] static void Unsupported(const std::string& text) {
    throw ArgumentError("write object error: unsupport type. " + text + "\n");
  }

  void Room(size_t needed) {
    if (capacity_ - stream_.size() < needed) {
      capacity_ = (capacity_ + needed) * 2;
      stream_.reserve(capacity_);
    }
  }

  template <std::integral T>
  void Put(T value) {
    Room(sizeof(T));
    const T network = ReverseEndian(value);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&network);
    stream_.insert(stream_.end(), bytes, bytes + sizeof(T));
  }

  Bytes stream_;
  size_t capacity_;
};

template <class Self, class Record>
class BasicReader {
 public:
  BasicReader() = default;
  /// The bytes are not copied: they must outlive the reading.
  explicit BasicReader(ByteView bytes) : buffer_(bytes), hasBuffer_(true) {}

  void Reset() {
    buffer_ = {};
    hasBuffer_ = false;
    position_ = 0;
  }
  int Position() const { return static_cast<int>(position_); }

  /// Scalars: at the end, 0 and the target stays; a partial value fails.
  bool Read(bool& target) {
    uint8_t byte = 0;
    if (!Take(byte)) {
      target = false;
      return false;
    }
    return target = byte != 0;
  }
  template <std::integral T>
    requires(!std::is_same_v<T, bool>)
  T Read(T& target) {
    return Take(target) ? target : T{};
  }

  /// A byte array: nothing at the end or for a count below 1 (which is consumed).
  std::optional<Bytes> Read(std::optional<Bytes>& target) {
    if (AtEnd()) return std::nullopt;
    int32_t count = 0;
    Take(count);
    if (count < 1) return std::nullopt;
    Need(static_cast<size_t>(count));
    target = Bytes(buffer_.begin() + position_, buffer_.begin() + position_ + count);
    position_ += count;
    return target;
  }
  std::optional<Bytes> Read(Bytes& target) {
    std::optional<Bytes> read;
    Read(read);
    if (read) target = *read;
    return read;
  }

  /// A text: as a byte array in UTF-8; when that gives nothing the target stays.
  std::optional<std::string> Read(std::string& target) {
    std::optional<Bytes> bytes;
    Read(bytes);
    if (!bytes) return std::nullopt;
    target.assign(bytes->begin(), bytes->end());
    return target;
  }
  std::optional<std::string> Read(std::optional<std::string>& target) {
    std::string text;
    if (!Read(text)) return std::nullopt;
    return target = std::move(text);
  }

  /// Copies a counted array into `destination` only when 1 <= count < its size; gives the count,
  /// or 0.
  int ReadArray(std::span<uint8_t> destination) {
    if (!hasBuffer_ || destination.empty()) return 0;
    int32_t count = 0;
    Read(count);
    if (count < 1 || static_cast<size_t>(count) >= destination.size()) return 0;
    Need(static_cast<size_t>(count));
    std::memcpy(destination.data(), buffer_.data() + position_, static_cast<size_t>(count));
    position_ += count;
    return count;
  }

  /// Reads a count, or takes `count`, and decodes at most that many of the list's elements in
  /// place; never adds any. Gives how many were read.
  template <class T>
  int ReadList(std::vector<T>& list, std::optional<int32_t> count = std::nullopt) {
    int32_t wanted = 0;
    if (count) {
      wanted = *count;
    } else {
      Read(wanted);
    }
    int read = 0;
    for (; read < wanted && static_cast<size_t>(read) < list.size(); ++read) ReadValue(list[read]);
    return read;
  }

  bool IsEof() const { return AtEnd(); }
  void ResetPosition() { position_ = 0; }

  /// A nested record decodes in place; null reads nothing.
  void Read(Record* record) {
    if (!record) return;
    record->BeforeDecode(self());
    record->ReadFrom(self());
  }

  /// The generic reader: scalars, texts, records, and lists and maps of them.
  template <class T>
  void ReadValue(T& target) {
    if constexpr (kIsList<T>) {
      target.clear();
      int32_t count = 0;
      Read(count);
      for (int32_t i = 0; i < count; ++i) {
        typename T::value_type element{};
        ReadValue(element);
        target.push_back(std::move(element));
      }
    } else if constexpr (kIsMap<T>) {
      int32_t count = 0;
      Read(count);
      if (count < 1) return;
      T map;
      for (int32_t i = 0; i < count; ++i) {
        typename T::key_type key{};
        typename T::mapped_type value{};
        ReadValue(key);
        ReadValue(value);
        map[key] = std::move(value);
      }
      target = std::move(map);
    } else if constexpr (std::is_enum_v<T>) {
      int32_t value = 0;
      Read(value);
      target = static_cast<T>(value);
    } else if constexpr (std::is_base_of_v<Record, T>) {
      Read(static_cast<Record*>(&target));
    } else {
      Read(target);
    }
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }

  bool AtEnd() const { return !hasBuffer_ || position_ >= buffer_.size(); }

  void Need(size_t width) const {
    if (buffer_.size() - position_ < width) {
      throw FormatError(
          fmt::format("the record ends after {} of {} bytes", buffer_.size() - position_, width));
    }
  }

  template <std::integral T>
  bool Take(T& target) {
    if (AtEnd()) return false;
    Need(sizeof(T));
    T network;
    std::memcpy(&network, buffer_.data() + position_, sizeof(T));
    position_ += sizeof(T);
    target = ReverseEndian(network);
    return true;
  }

  ByteView buffer_;
  bool hasBuffer_ = false;
  size_t position_ = 0;
};

/// Encodes a record on its own: false, and no bytes, when anything fails.
template <class Writer, class Record>
bool Encode(Record& record, std::optional<Bytes>& buffer) {
  try {
    Writer writer;
    record.BeforeEncode(writer);
    record.WriteTo(writer);
    buffer = writer.GetBufferData();
    return true;
  } catch (const std::exception&) {
    buffer.reset();
    return false;
  }
}

/// Encodes onto a writer; what was written before a failure stays in it.
template <class Writer, class Record>
bool Encode(Record& record, Writer* writer) {
  if (!writer) return false;
  try {
    record.BeforeEncode(*writer);
    record.WriteTo(*writer);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

/// Decodes in place; the fields read before a failure keep their new values.
template <class Reader, class Record>
bool Decode(Record& record, Reader* reader) {
  if (!reader) return false;
  try {
    record.BeforeDecode(*reader);
    record.ReadFrom(*reader);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Codec
