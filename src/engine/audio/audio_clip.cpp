/*
 * Reads a WAVE file by walking its chunks, takes the format and the data size from them and keeps
 * the whole file as the clip's bytes. Limits on the format are tested after the walk, so the
 * chunks may come in any order.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>

#include "base/error.h"

namespace Engine {
namespace {

// The top byte is widened first, so that the shift by 24 does not push a bit into the sign of a
// promoted int.
std::uint32_t Little32(const std::uint8_t* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (std::uint32_t{at[3]} << 24);
}

std::uint16_t Little16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

}  // namespace

AudioClip::AudioClip(std::string name, Bytes bytes, int channels, int frequency, int samples)
    : Asset(std::move(name), "sound", std::move(bytes)),
      channels_(channels),
      frequency_(frequency),
      samples_(samples) {}

AudioClip::~AudioClip() = default;

float AudioClip::get_length() const {
  return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f;
}

Ref<AudioClip> AudioClip::Parse(const std::string& name, Bytes bytes) {
  const std::uint8_t* data = bytes.data();
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    throw FormatError("not a WAVE file");
  }
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  std::uint64_t dataBytes = 0;
  bool haveData = false;
  // Chunk sizes are checked against what is left, so no header can make a read run over.
  for (size_t at = 12; at + 8 <= size;) {
    const std::uint32_t length = Little32(data + at + 4);
    if (length > size - at - 8) throw FormatError("a chunk runs past the end of the file");
    const std::uint8_t* body = data + at + 8;
    if (std::memcmp(data + at, "fmt ", 4) == 0) {
      if (length < 16) throw FormatError("the format chunk is too short");
      if (Little16(body) != 1) throw FormatError("only PCM sound is supported");
      channels = Little16(body + 2);
      // Capped so that the value fits an int; the range test after the loop then refuses it.
      frequency = static_cast<int>(std::min<std::uint32_t>(Little32(body + 4), 1u << 30));
      bits = Little16(body + 14);
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      dataBytes = length;
      haveData = true;
    }
    // Chunks are padded to an even length: one of 5 bytes advances 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);
  }
  // Also catches a file without a format chunk, whose values are still zero.
  if (channels < 1 || channels > 8 || frequency < 1000 || frequency > 384000 ||
      (bits != 8 && bits != 16)) {
    throw FormatError("the sound's format is out of range");
  }
  if (!haveData) throw FormatError("the sound has no data");
  // Counts per channel: 176400 bytes in 16-bit stereo are 176400 / 4 = 44100 samples, one second
  // at 44100 Hz.
  const int samples =
      static_cast<int>(dataBytes / (static_cast<std::uint64_t>(channels) * bits / 8));
  return New<AudioClip>(name, std::move(bytes), channels, frequency, samples);
}

}  // namespace Engine
