#pragma once

#include "engine/assets/asset.h"

/// A sound: a PCM ".wav" file, checked when it is loaded (a header that lies about its sizes is
/// an error). The bytes go to the sound device as they are.
namespace Engine {

class AudioClip : public Asset {
 public:
  HOST_ONLY AudioClip(std::string name, Bytes bytes, int channels, int frequency, int samples);
  ~AudioClip() override;

  HOST_ONLY static Ref<AudioClip> Parse(const std::string& name, Bytes bytes);

  /// Seconds.
  float get_length() const;
  int get_channels() const { return channels_; }
  int get_frequency() const { return frequency_; }
  int get_samples() const { return samples_; }

 private:
  int channels_;
  int frequency_;
  int samples_;
};

}  // namespace Engine
