#pragma once

// Checks of the lock-step records that arrive from the relay before the client decodes them: a
// relay record holds at most 1023 bytes of input (the client's array has 1024), and a frame may
// not announce more records than its bytes can hold.

#include "nimbra/wire/wire.h"

namespace Frames {

inline constexpr size_t kMaxRelayData = 1023;
// Player, flag, delay, count and sequence: the least that one relay record takes.
inline constexpr size_t kMinRelayRecord = 20;

/// Reads one frame at the reader's position; false for a frame that breaks the rules. Gives the
/// frame's id.
inline bool ReadFrame(Wire::Reader& reader, int32_t& frameId) {
  frameId = reader.I32();
  reader.I32();
  const int32_t count = reader.I32();
  if (count < 0 || static_cast<size_t>(count) > reader.Left() / kMinRelayRecord) return false;
  for (int32_t i = 0; i < count; ++i) {
    reader.I32();
    reader.I32();
    reader.I32();
    if (reader.Counted().size() > kMaxRelayData) return false;
    reader.I32();
  }
  return reader.Ok();
}

/// A whole frame record, nothing after it.
inline bool IsFrame(const Wire::Bytes& bytes, int32_t& frameId) {
  Wire::Reader reader(bytes);
  return ReadFrame(reader, frameId) && reader.Left() == 0;
}

/// A whole frame collection record.
inline bool IsFrameCollection(const Wire::Bytes& bytes) {
  Wire::Reader reader(bytes);
  const int32_t count = reader.I32();
  // A frame takes at least its three numbers.
  if (count < 0 || static_cast<size_t>(count) > reader.Left() / 12) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t ignored = 0;
    if (!ReadFrame(reader, ignored)) return false;
  }
  return reader.Ok() && reader.Left() == 0;
}

}  // namespace Frames
