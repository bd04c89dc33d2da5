#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "reflect/object.h"
#include "sdk/cloud/codec/helvar_buffer_base.h"
#include "sdk/codec/wire.h"

/// Reads the game-cloud wire format from a position in a buffer. Each `Read` takes its target by
/// reference and also gives the value read; at the end of the buffer a read gives 0 or nothing and
/// leaves its target. A value cut short, or a count beyond the bytes left, throws `FormatError`.
namespace Nimbra {

class HelvarBufferReader : public Object {
 public:
  using Record = HelvarBufferBase;

  HelvarBufferReader() = default;
  /// Reads a copy of `bytes` (scripts hand over texts, which do not stay in place).
  explicit HelvarBufferReader(const Bytes& bytes) : owned_(bytes), source_(owned_) {}
  /// Reads `bytes` where they are; they must outlive the reader's use.
  HOST_ONLY explicit HelvarBufferReader(ByteView bytes) : source_(bytes) {}

  Bytes get_buffer() const { return Bytes(source_.Buffer().begin(), source_.Buffer().end()); }
  std::int32_t get_position() const { return source_.Position(); }
  void set_position(std::int32_t position) { source_.SetPosition(position); }

  /// Drops the buffer.
  void Reset() {
    source_.Reset();
    owned_.clear();
  }
  void ResetPosition() { source_.Rewind(); }
  bool IsEof() const { return source_.AtEnd(); }

  // Scripts decode whole records: a one-argument operation that writes back a number or a text
  // cannot be offered to them.
  HOST_ONLY bool Read(bool& target) { return Scalar(target); }
  HOST_ONLY std::uint8_t Read(std::uint8_t& target) { return Scalar(target); }
  HOST_ONLY std::int16_t Read(std::int16_t& target) { return Scalar(target); }
  HOST_ONLY std::uint16_t Read(std::uint16_t& target) { return Scalar(target); }
  HOST_ONLY std::int32_t Read(std::int32_t& target) { return Scalar(target); }
  HOST_ONLY std::uint32_t Read(std::uint32_t& target) { return Scalar(target); }
  HOST_ONLY std::int64_t Read(std::int64_t& target) { return Scalar(target); }
  HOST_ONLY std::uint64_t Read(std::uint64_t& target) { return Scalar(target); }
  /// Nothing, and the target kept, at the end or for a count below 1.
  HOST_ONLY std::optional<std::string> Read(std::string& target) {
    return source_.TakeText(target);
  }
  std::optional<Bytes> Read(Bytes& target) { return source_.TakeBytes(target); }
  /// Decodes the record in place from here; none reads nothing.
  void Read(HelvarBufferBase* target) {
    if (target) ReadRecord(*target);
  }
  /// Copies a counted array into `destination` only when it is shorter; gives its count or 0.
  std::int32_t ReadArray(Bytes& destination) { return source_.TakeInto(destination); }

  HOST_ONLY void ReadRecord(HelvarBufferBase& record) {
    record.BeforeDecode(*this);
    record.ReadFrom(*this);
  }
  /// The generic reader: by the target's type, lists and maps and records included.
  template <class T>
  T& ReadValue(T& target) {
    return Wire::ReadValue(*this, target);
  }
  /// Reads at most the list's own count of elements in place; gives how many.
  template <class T>
  std::int32_t ReadList(std::vector<T>& list, std::optional<std::int32_t> count = std::nullopt) {
    return Wire::ReadListInPlace(*this, list, count);
  }
  HOST_ONLY Wire::Source& source() { return source_; }

 private:
  template <class T>
  T Scalar(T& target) {
    return source_.Take(target) ? target : T{};
  }

  Bytes owned_;
  Wire::Source source_;
};

}  // namespace Nimbra
