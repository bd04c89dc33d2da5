#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "reflect/annotations.h"

/// The sound device that audio sources play on: a narrow interface with a silent implementation,
/// which is the default, so a machine without a sound card runs silently and nothing fails. The
/// SDL back end installs a real one when it can open the device. Main thread only.
namespace Engine {

class HOST_ONLY AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Starts a voice and gives its id, or -1 when it cannot play.
  virtual int Play(const Ref<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
};

class HOST_ONLY SilentAudioDevice : public AudioDevice {
 public:
  int Play(const Ref<AudioClip>&, float, bool) override { return -1; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void SetPaused(int, bool) override {}
};

class HOST_ONLY AudioOutput {
 public:
  /// The device in use; the silent one until another is installed.
  static AudioDevice& Device();
  /// Installs a device; none goes back to silence.
  static void SetDevice(std::unique_ptr<AudioDevice> device);
};

}  // namespace Engine
