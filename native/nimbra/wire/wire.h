#pragma once

// The big-endian record encoding that the client's records use, and the framing of the
// connection-server protocols: no tags, no record length, counts as signed 32-bit numbers. Shared
// by the library and the development server, so both ends read one layout. Header-only; any
// thread, one reader or writer per thread.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Wire {

using Bytes = std::vector<uint8_t>;

class Writer {
 public:
  Writer& U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  Writer& Bool(bool value) { return U8(value ? 1 : 0); }
  Writer& U16(uint16_t value) { return Integer(value, 2); }
  Writer& U32(uint32_t value) { return Integer(value, 4); }
  Writer& I32(int32_t value) { return Integer(static_cast<uint32_t>(value), 4); }
  Writer& U64(uint64_t value) { return Integer(value, 8); }
  Writer& I64(int64_t value) { return Integer(static_cast<uint64_t>(value), 8); }
  Writer& Text(std::string_view text) {
    I32(static_cast<int32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Writer& Counted(const uint8_t* data, size_t size) {
    I32(static_cast<int32_t>(size));
    return Raw(data, size);
  }
  Writer& Raw(const uint8_t* data, size_t size) {
    if (size) bytes_.insert(bytes_.end(), data, data + size);
    return *this;
  }
  Writer& Raw(const Bytes& data) { return Raw(data.data(), data.size()); }

  const Bytes& Data() const { return bytes_; }
  Bytes Take() { return std::move(bytes_); }
  size_t Size() const { return bytes_.size(); }

 private:
  Writer& Integer(uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
  }

  Bytes bytes_;
};

/// Reads what a Writer wrote. As the client's decoder does, a value wholly past the end reads as
/// zero or empty; a value cut short, or a count larger than the bytes left, fails the reader for
/// good, and every later read gives zero.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), left_(data ? size : 0) {}
  explicit Reader(const Bytes& bytes) : Reader(bytes.data(), bytes.size()) {}

  uint8_t U8() { return static_cast<uint8_t>(Integer(1)); }
  bool Bool() { return U8() != 0; }
  uint16_t U16() { return static_cast<uint16_t>(Integer(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Integer(4)); }
  int32_t I32() { return static_cast<int32_t>(Integer(4)); }
  uint64_t U64() { return Integer(8); }
  int64_t I64() { return static_cast<int64_t>(Integer(8)); }

  /// A count read where the caller needs a count: negative counts read as 0.
  size_t Count() {
    const int32_t count = I32();
    return count > 0 ? static_cast<size_t>(count) : 0;
  }

  std::string Text() {
    const size_t size = Count();
    if (!Take(size)) return {};
    return std::string(reinterpret_cast<const char*>(data_ - size), size);
  }

  Bytes Counted() {
    const size_t size = Count();
    if (!Take(size)) return {};
    return Bytes(data_ - size, data_);
  }

  /// `size` raw bytes, or none (and a failed reader) when fewer are left.
  std::optional<Bytes> Raw(size_t size) {
    if (!Take(size)) return std::nullopt;
    return Bytes(data_ - size, data_);
  }

  /// Fails the reader by the caller's own rule, such as a count beyond a record's limit.
  void Fail() {
    ok_ = false;
    left_ = 0;
  }

  bool Ok() const { return ok_; }
  size_t Left() const { return left_; }
  const uint8_t* Position() const { return data_; }

 private:
  bool Take(size_t size) {
    if (size > left_) {
      Fail();
      return false;
    }
    data_ += size;
    left_ -= size;
    return true;
  }

  uint64_t Integer(int width) {
    if (left_ == 0) return 0;
    if (!Take(width)) return 0;
    uint64_t value = 0;
    for (int i = width; i > 0; --i) value = value << 8 | data_[-i];
    return value;
  }

  const uint8_t* data_;
  size_t left_;
  bool ok_ = true;
};

/// Copies an encoded record into a caller's buffer of `size` bytes; false when it does not fit.
inline bool Fill(const Bytes& record, uint8_t* buffer, int32_t size) {
  if (!buffer || size < 0 || record.size() > static_cast<size_t>(size)) return false;
  if (!record.empty()) std::memcpy(buffer, record.data(), record.size());
  return true;
}

// ---- Framing of the connection-server protocols ----
//
// Over TCP every message is a 4-byte big-endian length of what follows, then one kind byte and
// the kind's body. A datagram over UDP is the caller's bytes alone.

enum Kind : uint8_t {
  kData = 1,              // the caller's bytes
  kRouted = 2,            // counted route record, then the caller's bytes
  kPing = 3,              // uint32 sequence, uint64 sender's clock in microseconds
  kPong = 4,              // the ping's body, sent back
  kGateway = 5,           // counted metadata record, then the payload
  kSetRoute = 6,          // the route record
  kRouteChanged = 7,      // uint64 server id
  kCreateRoom = 20,       // the room record
  kRoomCreated = 21,      // LockStepResult, then list of texts: one access text per player
  kLogin = 22,            // text room, text user
  kLoginDone = 23,        // LockStepResult, uint32 player id
  kReady = 24,            // nothing
  kReadyDone = 25,        // LockStepResult
  kInput = 26,            // uint32 sequence, counted bytes
  kFrame = 27,            // one frame record
  kLogout = 28,           // nothing
  kLogoutDone = 29,       // LockStepResult
  kBroadcast = 30,        // counted bytes; the relay sends everybody a collection of one frame
  kBroadcastFrames = 31,  // a frame collection record
  kToServer = 32,         // counted bytes, taken by the relay
};

/// The largest message that either end takes unless configured otherwise.
inline constexpr uint32_t kDefaultMaxMessage = 1 << 20;

inline Bytes Frame(Kind kind, const Bytes& body) {
  Writer writer;
  writer.U32(static_cast<uint32_t>(body.size() + 1)).U8(kind).Raw(body);
  return writer.Take();
}

/// Splits a byte stream into messages, holding at most one message's worth of bytes.
class Deframer {
 public:
  explicit Deframer(uint32_t maxMessage = kDefaultMaxMessage) : max_(maxMessage) {}

  enum class Step { kNeedMore, kMessage, kOversized, kEmpty };

  void Add(const uint8_t* data, size_t size) { buffer_.insert(buffer_.end(), data, data + size); }

  /// The next whole message into `kind` and `body`, or why there is none.
  Step Next(uint8_t& kind, Bytes& body) {
    if (buffer_.size() < 4) return Step::kNeedMore;
    const uint32_t length = uint32_t(buffer_[0]) << 24 | uint32_t(buffer_[1]) << 16 |
                            uint32_t(buffer_[2]) << 8 | buffer_[3];
    if (length == 0) return Step::kEmpty;
    if (length > max_ + 1) return Step::kOversized;
    if (buffer_.size() < 4 + size_t(length)) return Step::kNeedMore;
    kind = buffer_[4];
    body.assign(buffer_.begin() + 5, buffer_.begin() + 4 + length);
    buffer_.erase(buffer_.begin(), buffer_.begin() + 4 + length);
    return Step::kMessage;
  }

  size_t Held() const { return buffer_.size(); }
  void Clear() { buffer_.clear(); }

 private:
  uint32_t max_;
  Bytes buffer_;
};

}  // namespace Wire
