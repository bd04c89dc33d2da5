#pragma once

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"

/// Shows the pictures of the video player on its object in the object's UI image: each frame in
/// which the player has a new picture, the image gets a sprite over it. While the player has no
/// picture (before its first, or after its target was released) the image is a plain rectangle of
/// its colour. Main thread.
class VideoFrameImage : public Engine::Component {
 public:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Show();

  Ref<Engine::VideoPlayer> player_;
  Ref<Engine::Image> image_;
  int shownFrame_ = -1;
};
