/*
 * Turns a resource name into sound on one of two audio sources. Play takes the clip from the cache
 * or loads it asynchronously, and both ways meet in PlaySound, which checks the channel's switch
 * and finds the source at the moment of playing. The switches are kept as text in the persistent
 * app data, under the keys from GetSoundLimitStr; SetPlaySound changes a switch and then starts or
 * stops the channel.
 */
#include "game/ui/sound_manager.h"

#include "base/error.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/assets/resources_manager.h"
#include "engine/log.h"
#include "engine/scene/scene_object.h"

namespace {

Ref<Engine::AudioSource> SourceAt(const char* path) {
  const Ref<Engine::SceneObject> found = Engine::SceneObject::Find(path);
  return found ? found->GetComponent<Engine::AudioSource>() : nullptr;
}

// The channel's source; none, with a warning, when the scene lacks it, so that a missing
// speaker never stops a click. A channel that does not exist is an error.
Ref<Engine::AudioSource> Source(SoundManager& manager, SoundType soundType) {
  // An enum value can be cast from other numbers, so the channel is checked before it is used.
  if (soundType != SoundType::Music && soundType != SoundType::Sound) {
    throw ArgumentError("no sound channel " + std::to_string(static_cast<int>(soundType)));
  }
  const Ref<Engine::AudioSource> source = manager.GetAudioSource(soundType);
  if (!source)
    Engine::Log::Warning("SoundManager: no audio source for " +
                         manager.GetSoundLimitStr(soundType));
  return source;
}

}  // namespace

void SoundManager::OnCreate() {
  HOTFIX(OnCreate);
  InitAudioSource();
}

void SoundManager::InitAudioSource() {
  HOTFIX(InitAudioSource);
  // A source once found is kept; a missing one is looked up again by PlaySound and Stop, so it may
  // enter the scene later than this manager.
  if (!musicAudioSource) musicAudioSource = SourceAt("/MainCamera/MusicAudioSource");
  if (!soundAudioSource) soundAudioSource = SourceAt("/MainCamera/SoundAudioSource");
}

void SoundManager::Play(const std::string& name, SoundType soundType) {
  HOTFIX(Play, name, soundType);
  if (soundType == SoundType::Music) SetCurrentSound(soundType, name);
  // `contains` is also true for a clip cached as none, so a resource found missing is not
  // requested again.
  if (audioClipDic.contains(name)) {
    PlaySound(name, soundType);
    return;
  }
  const Ref<SoundManager> self = RefTo(this);
  ResourcesManager::One()->LoadAssetAsync<Engine::AudioClip>(
      name, [self, name, soundType](Ref<Engine::AudioClip> clip) {
        // The load can outlive the manager.
        if (!self) return;
        self->audioClipDic[name] = clip;
        self->PlaySound(name, soundType);
      });
}

void SoundManager::PlaySound(const std::string& name, SoundType soundType) {
  HOTFIX(PlaySound, name, soundType);
  // Asked after loading, so a channel switched off meanwhile stays silent although the clip is
  // cached. Coming before the source lookup, it also spares a switched-off channel the warning
  // about a missing source.
  if (!CheckPlay(soundType)) return;
  InitAudioSource();
  const Ref<Engine::AudioSource> source = Source(*this, soundType);
  if (!source) return;
  const auto found = audioClipDic.find(name);
  const Ref<Engine::AudioClip> clip = found == audioClipDic.end() ? nullptr : found->second;
  // A clip that the resources lack is cached as none and starts nothing.
  if (!clip) return;
  source->set_clip(clip);
  source->Play();
}

void SoundManager::Stop(SoundType soundType) {
  HOTFIX(Stop, soundType);
  InitAudioSource();
  if (const Ref<Engine::AudioSource> source = Source(*this, soundType)) source->Stop();
}

bool SoundManager::CheckPlay(SoundType soundType) {
  HOTFIX(CheckPlay, soundType);
  const std::string value = PersistentAssetsManager::One()->GetAppData(GetSoundLimitStr(soundType));
  return value.empty() || value == "1";
}

// Only stores the choice; a clip already playing is left to Stop.
void SoundManager::SetPlay(SoundType soundType, bool enable) {
  HOTFIX(SetPlay, soundType, enable);
  PersistentAssetsManager::One()->SetAppData(GetSoundLimitStr(soundType), enable ? "1" : "0");
}

void SoundManager::SetPlaySound(SoundType soundType, bool enable) {
  HOTFIX(SetPlaySound, soundType, enable);
  // Stored first, because PlaySound reads the switch back and would refuse to play while it still
  // says "0".
  SetPlay(soundType, enable);
  if (enable) {
    Play(GetCurrentSound(soundType), soundType);
  } else {
    Stop(soundType);
  }
}

// The keys name saved settings: after a rename the player's earlier choice would no longer be
// found.
std::string SoundManager::GetSoundLimitStr(SoundType soundType) {
  HOTFIX(GetSoundLimitStr, soundType);
  switch (soundType) {
    case SoundType::Music:
      return "musicLimit";
    case SoundType::Sound:
      return "soundLimit";
  }
  return "";
}

std::string SoundManager::GetCurrentSound(SoundType soundType) {
  HOTFIX(GetCurrentSound, soundType);
  return soundType == SoundType::Music ? currentMusic : "";
}

void SoundManager::SetCurrentSound(SoundType soundType, const std::string& name) {
  HOTFIX(SetCurrentSound, soundType, name);
  if (soundType == SoundType::Music) currentMusic = name;
}

Ref<Engine::AudioSource> SoundManager::GetAudioSource(SoundType soundType) {
  HOTFIX(GetAudioSource, soundType);
  switch (soundType) {
    case SoundType::Music:
      return musicAudioSource;
    case SoundType::Sound:
      return soundAudioSource;
  }
  return nullptr;
}
