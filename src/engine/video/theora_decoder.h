#pragma once

#include <memory>

#include "base/bytes.h"
#include "reflect/annotations.h"

/// Decodes the Theora video stream of an Ogg file held in memory, frame by frame, into RGBA
/// pixels. The headers are read when it is made; a file that is no Ogg Theora, or whose picture
/// is absurdly large, is a `FormatError` before any frame buffer is made. One thread at a time.
namespace Engine {

class HOST_ONLY TheoraDecoder {
 public:
  /// Refuses pictures with more pixels than this (4096 by 4096).
  static constexpr long kMaxPixels = 4096L * 4096L;

  /// `data` must outlive the decoder.
  explicit TheoraDecoder(ByteView data);
  ~TheoraDecoder();
  TheoraDecoder(const TheoraDecoder&) = delete;
  TheoraDecoder& operator=(const TheoraDecoder&) = delete;

  int Width() const;
  int Height() const;
  double FramesPerSecond() const;

  /// Decodes the next frame; false at the end of the stream, or at damage after the headers.
  bool NextFrame();
  /// Width × height × 4 bytes of the last frame, top row first; black before the first.
  const Bytes& Pixels() const;
  int FramesDecoded() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Engine
