#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/transform.h"
#include "engine/video/video_player.h"
#include "reflect/hotfix.h"

/// The splash: sits on the splash scene's panel, whose child "AwakeVideo" plays the splash video
/// as the scene starts. It switches the camera's listener and the video's sound after the stored
/// "musicLimit", scales the video to cover the panel and, when the video ends, hides it and loads
/// "MainScene". Lives until that scene replaces the splash. Main thread.
class HOTFIXABLE AwakeVideoViewController : public Engine::Component {
 public:
  AwakeVideoViewController() = default;

  void OnCreate() override;
  /// The camera's listener is on when "musicLimit" is "" or "1".
  void CheckPlaySound();
  /// The video covers the panel and keeps its aspect ratio.
  void InitScale();
  void EndReached(const Ref<Engine::VideoPlayer>& source);
  void OnDestroy() override;
  /// Loads a scene after waiting a frame; nothing in the shell starts it.
  Engine::Routine LoadYourAsyncScene(std::string sceneName);

  Ref<Engine::Transform> AwakeVideo;
  Ref<Engine::VideoPlayer> videoPlayer;
  Ref<Engine::AudioSource> audioSource;
};
