#pragma once

#include <memory>

#include "engine/audio/audio_device.h"

/// The sound device on SDL2_mixer. `Open` gives none, after a log line, when there is no sound
/// card or driver (SDL_AUDIODRIVER unset on a server, or "dummy"); the engine then stays silent.
namespace Engine {

class HOST_ONLY SdlAudioDevice : public AudioDevice {
 public:
  static std::unique_ptr<AudioDevice> Open();
  ~SdlAudioDevice() override;

  int Play(const Ref<AudioClip>& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPaused(int voice, bool paused) override;

 private:
  SdlAudioDevice() = default;
  struct Chunks;
  std::unique_ptr<Chunks> chunks_;
};

}  // namespace Engine
