#pragma once

#include <map>
#include <string>

#include "core/services/mono_singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/ui/sound_type.h"
#include "reflect/hotfix.h"

/// Plays music and sound effects by resource name on two channels, the audio sources
/// "/MainCamera/MusicAudioSource" and "/MainCamera/SoundAudioSource". Each channel can be switched
/// off in the settings ("musicLimit", "soundLimit": "" or "1" on, anything else off). Clips are
/// loaded from the built-in resources on first use and kept. Main thread.
class HOTFIXABLE SoundManager : public RuvuZuve::MonoSingleton<SoundManager> {
 public:
  SoundManager() = default;

  void OnCreate() override;
  void InitAudioSource();
  /// Plays the clip, loading it first when it is not cached; music remembers the name even when
  /// the channel is off, so switching on plays it.
  void Play(const std::string& name, SoundType soundType);
  void PlaySound(const std::string& name, SoundType soundType);
  void Stop(SoundType soundType);
  bool CheckPlay(SoundType soundType);
  void SetPlay(SoundType soundType, bool enable);
  void SetPlaySound(SoundType soundType, bool enable);
  std::string GetSoundLimitStr(SoundType soundType);
  std::string GetCurrentSound(SoundType soundType);
  void SetCurrentSound(SoundType soundType, const std::string& name);
  Ref<Engine::AudioSource> GetAudioSource(SoundType soundType);

  std::map<std::string, Ref<Engine::AudioClip>> audioClipDic;
  Ref<Engine::AudioSource> musicAudioSource;
  Ref<Engine::AudioSource> soundAudioSource;
  std::string currentMusic;
};
