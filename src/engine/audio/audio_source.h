#pragma once

#include <string>

#include "engine/assets/asset_lookup.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

/// Plays a sound clip on the sound device. Whether it is playing follows the clip's length in
/// real time, whatever the device (the silent one included) does with it. Volume and mute apply
/// from the next frame; nothing is heard without an enabled listener. In a template, `clipName`
/// names the clip, found beside the template. Main thread only.
namespace Engine {

class AudioSource : public Component, public UsesAssets {
 public:
  std::string clipName;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  Ref<AudioClip> get_clip() const { return clip_; }
  /// Takes effect at the next `Play`.
  void set_clip(Ref<AudioClip> clip) { clip_ = std::move(clip); }

  /// Starts the clip from its beginning; a clip already playing starts again.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool get_isPlaying() const;
  /// Seconds into the clip.
  float get_time() const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  HOST_ONLY void TakeAssets(const AssetLookup& lookup) override;

 private:
  float HeardVolume() const;

  Ref<AudioClip> clip_;
  int voice_ = -1;
  bool playing_ = false;
  bool paused_ = false;
  double started_ = 0;
  double pausedAt_ = 0;
  float lastVolume_ = -1;
};

}  // namespace Engine
