/*
 * Polls the video player every frame and rebuilds the image's sprite only when the frame number
 * differs from the one last shown.
 */
#include "startup/entry/video_frame_image.h"

#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"

void VideoFrameImage::OnCreate() {
  player_ = Owner()->GetComponent<Engine::VideoPlayer>();
  image_ = Owner()->GetComponent<Engine::Image>();
  if (!player_ || !image_) {
    throw MissingObjectError(Owner()->Name() + " needs a video player and an image");
  }
  Show();
}

void VideoFrameImage::OnFrame() { Show(); }

void VideoFrameImage::Show() {
  if (!player_ || !image_) return;
  const Bytes& pixels = player_->Pixels();
  if (pixels.empty()) {
    image_->sprite = nullptr;
    // Forgetting the number makes the next picture count as new, even if it carries the same frame
    // number as before.
    shownFrame_ = -1;
    return;
  }
  const int frame = player_->get_frame();
  if (frame == shownFrame_) return;
  image_->sprite =
      Engine::Sprite::FromPixels(player_->get_width(), player_->get_height(), pixels, "video");
  shownFrame_ = frame;
}
