/*
 * Makes a clip from file bytes, using a short-lived decoder to check the headers and to read the
 * size and rate.
 */
#include "engine/video/video_clip.h"

#include "engine/video/theora_decoder.h"

namespace Engine {

VideoClip::VideoClip(std::string name, Bytes bytes, int width, int height, double frameRate)
    : Asset(std::move(name), "video", std::move(bytes)),
      width_(width),
      height_(height),
      frameRate_(frameRate) {}

VideoClip::~VideoClip() = default;

Ref<VideoClip> VideoClip::Parse(const std::string& name, Bytes bytes) {
  // The decoder reads from bytes, so everything needed from it is taken before bytes is moved.
  const TheoraDecoder headers(bytes);
  const int width = headers.Width();
  const int height = headers.Height();
  const double frameRate = headers.FramesPerSecond();
  return New<VideoClip>(name, std::move(bytes), width, height, frameRate);
}

}  // namespace Engine
