#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "engine/assets/asset_lookup.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_clip.h"

/// Plays a video clip: each frame it decodes the pictures that the game time has reached, and
/// keeps the last one for drawing. At the end it raises `loopPointReached` with itself, then
/// starts again when looping and stops otherwise; a handler may destroy the player or its object.
/// A damaged stream ends the video there. In a template, `clipName` names the clip, found beside
/// the template. Main thread only.
namespace Engine {

class TheoraDecoder;

class VideoPlayer : public Component, public UsesAssets {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  std::string clipName;
  bool playOnAwake = true;
  bool isLooping = false;

  Event<void(Ref<VideoPlayer>)> loopPointReached;

  Ref<VideoClip> get_clip() const { return clip_; }
  void set_clip(Ref<VideoClip> clip);

  void Play();
  void Pause();
  /// Back to the start, not playing.
  void Stop();
  bool get_isPlaying() const { return playing_; }
  /// Seconds from the start.
  double get_time() const { return time_; }
  /// Frames shown so far.
  int get_frame() const;
  int get_width() const;
  int get_height() const;

  /// Forgets the picture shown; the next decoded frame fills it again.
  void ReleaseTargetTexture();
  /// The picture shown: width × height × 4 bytes of RGBA, empty before the first frame.
  HOST_ONLY const Bytes& Pixels() const;

  void OnCreate() override;
  void OnFrame() override;

  HOST_ONLY void TakeAssets(const AssetLookup& lookup) override;

 private:
  void Open();

  Ref<VideoClip> clip_;
  HOST_ONLY std::unique_ptr<TheoraDecoder> decoder_;
  Bytes empty_;
  bool playing_ = false;
  bool released_ = false;
  double time_ = 0;
};

}  // namespace Engine
