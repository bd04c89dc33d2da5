#pragma once

#include "engine/assets/asset.h"

/// A video: an Ogg Theora ".ogv" file, whose headers are checked when it is loaded.
namespace Engine {

class VideoClip : public Asset {
 public:
  HOST_ONLY VideoClip(std::string name, Bytes bytes, int width, int height, double frameRate);
  ~VideoClip() override;

  HOST_ONLY static Ref<VideoClip> Parse(const std::string& name, Bytes bytes);

  int get_width() const { return width_; }
  int get_height() const { return height_; }
  double get_frameRate() const { return frameRate_; }

 private:
  int width_;
  int height_;
  double frameRate_;
};

}  // namespace Engine
