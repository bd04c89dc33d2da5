/*
 * Runs a clip against game time. Play opens a decoder when there is none, OnFrame adds the frame's
 * time and decodes until the picture count has caught up, and Pixels hands out the decoder's last
 * picture. Pause keeps the decoder and the time, so Play resumes there, while Stop drops both.
 */
#include "engine/video/video_player.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/scene/scene_object.h"
#include "engine/time.h"
#include "engine/video/theora_decoder.h"

namespace Engine {

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::TakeAssets(const AssetLookup& lookup) {
  if (clipName.empty()) return;
  clip_ = lookup.Find(clipName, "VideoClip").As<VideoClip>();
  if (!clip_) {
    throw FormatError(fmt::format("the video {} is missing from {}", clipName, lookup.Where()));
  }
}

void VideoPlayer::set_clip(Ref<VideoClip> clip) {
  // The decoder reads the old clip's data, so it goes before the clip is let go.
  Stop();
  clip_ = std::move(clip);
}

void VideoPlayer::Open() {
  decoder_.reset();
  time_ = 0;
  if (!clip_) return;
  try {
    decoder_ = std::make_unique<TheoraDecoder>(clip_->Data());
  } catch (const Error& failure) {
    // A clip that cannot be decoded is logged and leaves decoder_ null, which Play turns into not
    // playing.
    Log::Error(fmt::format("{}: {}", clip_->Path().empty() ? clip_->Name() : clip_->Path(),
                           failure.what()));
  }
}

void VideoPlayer::Play() {
  if (!clip_) return;
  if (!decoder_) Open();
  playing_ = decoder_ != nullptr;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  decoder_.reset();
  time_ = 0;
}

int VideoPlayer::get_frame() const { return decoder_ ? decoder_->FramesDecoded() : 0; }

int VideoPlayer::get_width() const { return clip_ ? clip_->get_width() : 0; }

int VideoPlayer::get_height() const { return clip_ ? clip_->get_height() : 0; }

void VideoPlayer::ReleaseTargetTexture() { released_ = true; }

const Bytes& VideoPlayer::Pixels() const {
  if (!decoder_ || released_ || decoder_->FramesDecoded() == 0) return empty_;
  return decoder_->Pixels();
}

void VideoPlayer::OnCreate() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnFrame() {
  if (!playing_ || !decoder_) return;
  // A handler of loopPointReached may drop the last other reference, so this one keeps the player
  // alive until the method returns.
  const Ref<VideoPlayer> keep = RefTo(this);
  time_ += Time::DeltaTime();
  const double rate = decoder_->FramesPerSecond();
  // Frame n is due at n / rate seconds; the first shows at once.
  while (decoder_ && decoder_->FramesDecoded() <= time_ * rate) {
    // At 25 frames per second and time 0.1 the limit is 2.5, so decoding goes on until three
    // pictures are done.
    if (decoder_->NextFrame()) {
      released_ = false;
      continue;
    }
    // The new state is set before the event, so a handler's own Play, Stop or set_clip has the
    // last word.
    playing_ = isLooping;
    if (isLooping) {
      Open();
    } else {
      // The last picture stays on screen.
    }
    loopPointReached(RefTo(this));
    break;
  }
}

}  // namespace Engine
