#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "sdk/codec/wire.h"

/// Conversions between host and network (big-endian) byte order, and texts to UTF-8 bytes: the
/// static operations that each codec family offers as its own `ByteConverter`.
namespace Wire {

template <class Family>
class ByteConverterOf {
 public:
  static std::int16_t ReverseEndian(std::int16_t value) { return ToBigEndian(value); }
  static std::uint16_t ReverseEndian(std::uint16_t value) { return ToBigEndian(value); }
  static std::int32_t ReverseEndian(std::int32_t value) { return ToBigEndian(value); }
  static std::uint32_t ReverseEndian(std::uint32_t value) { return ToBigEndian(value); }
  static std::int64_t ReverseEndian(std::int64_t value) { return ToBigEndian(value); }
  static std::uint64_t ReverseEndian(std::uint64_t value) { return ToBigEndian(value); }
  /// Nothing for no text.
  static std::optional<Bytes> String2Bytes(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return ToBytes(*text);
  }
};

}  // namespace Wire
