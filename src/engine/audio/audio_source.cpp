/*
 * Tracks a clip's playback by the unscaled clock and drives one voice on the sound device
 * alongside it. `Play` stores the start time, and both the position and the end of the clip are
 * worked out from it, so the device is not asked how far the sound has got. Resuming from a pause
 * moves that start time forward, and the per-frame step tells the device about the volume only
 * when it has changed.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/time.h"

namespace Engine {

void AudioSource::TakeAssets(const AssetLookup& lookup) {
  if (clipName.empty()) return;
  clip_ = lookup.Find(clipName, "AudioClip").As<AudioClip>();
  if (!clip_) {
    throw FormatError(fmt::format("the sound {} is missing from {}", clipName, lookup.Where()));
  }
}

float AudioSource::HeardVolume() const {
  if (mute || !AudioListener::Hears()) return 0;
  return std::clamp(volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
  // Ends the old voice first, since its number is overwritten below and could not be stopped
  // afterwards.
  Stop();
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  started_ = Time::UnscaledTime();
  lastVolume_ = HeardVolume();
  voice_ = AudioOutput::Device().Play(clip_, lastVolume_, loop);
}

void AudioSource::Stop() {
  if (voice_ >= 0) AudioOutput::Device().Stop(voice_);
  voice_ = -1;
  playing_ = false;
  paused_ = false;
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  pausedAt_ = Time::UnscaledTime();
  if (voice_ >= 0) AudioOutput::Device().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at 17
  // gives 15, so the position is still 2 seconds.
  started_ += Time::UnscaledTime() - pausedAt_;
  if (voice_ >= 0) AudioOutput::Device().SetPaused(voice_, false);
}

float AudioSource::get_time() const {
  if (!playing_ || !clip_) return 0;
  const double now = paused_ ? pausedAt_ : Time::UnscaledTime();
  const double length = clip_->get_length();
  const double gone = now - started_;
  if (length <= 0) return 0;
  // With 7 seconds gone in a 3-second clip, a loop is at 1 and a single run stays at 3.
  return static_cast<float>(loop ? std::fmod(gone, length) : std::min(gone, length));
}

bool AudioSource::get_isPlaying() const {
  if (!playing_ || !clip_) return false;
  if (paused_ || loop) return !paused_;
  return Time::UnscaledTime() - started_ < clip_->get_length();
}

void AudioSource::OnCreate() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnFrame() {
  if (voice_ < 0) return;
  const float heard = HeardVolume();
  if (heard != lastVolume_) {
    lastVolume_ = heard;
    AudioOutput::Device().SetVolume(voice_, heard);
  }
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
