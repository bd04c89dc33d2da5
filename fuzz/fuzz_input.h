#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/bytes.h"

/// Takes choices and pieces off the front of a fuzz input, so that one input both picks what to
/// exercise and carries the bytes to feed it. Past the end every choice is 0 and every piece empty.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}

  std::uint8_t Byte() {
    if (!left_) return 0;
    --left_;
    return *data_++;
  }
  std::uint32_t Number() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
    return value;
  }
  /// A choice in [0, count).
  std::size_t Pick(std::size_t count) { return count ? Byte() % count : 0; }

  /// Up to `most` bytes, the length taken from the input first.
  std::string Piece(std::size_t most = 64) {
    std::size_t size = Byte() % (most + 1);
    if (size > left_) size = left_;
    std::string piece(reinterpret_cast<const char*>(data_), size);
    data_ += size;
    left_ -= size;
    return piece;
  }

  /// Whatever is left.
  Bytes Rest() {
    Bytes rest(data_, data_ + left_);
    data_ += left_;
    left_ = 0;
    return rest;
  }
  std::string RestText() {
    std::string rest(reinterpret_cast<const char*>(data_), left_);
    data_ += left_;
    left_ = 0;
    return rest;
  }
  bool Empty() const { return left_ == 0; }

 private:
  const std::uint8_t* data_;
  std::size_t left_;
};

/// Stops the run on a broken property, so that the fuzzer keeps the input that broke it.
#define FUZZ_FAIL(what)                                                   \
  do {                                                                    \
    std::fprintf(stderr, "fuzz: %s (%s:%d)\n", what, __FILE__, __LINE__); \
    std::abort();                                                         \
  } while (false)
