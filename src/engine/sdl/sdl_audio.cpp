/*
 * Plays clips on the mixer's channels. `Play` decodes a clip on its first use, keeps the chunk in
 * `Chunks`, starts it and returns a voice id; the other calls turn the id back into a channel with
 * `ChannelOf` and do nothing once a newer play has taken that channel. `Open` undoes its partial
 * setup when it fails.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "base/error.h"
#include "base/system_library.h"
#include "engine/log.h"

// The mixer, with the decoders and sound servers under it, opens with the sound device rather than
// with the program.
#define MIX_CALL(function) SYSTEM_CALL("libSDL2_mixer-2.0.so.0", function)

namespace Engine {
namespace {

constexpr int kChannels = 32;

// A voice id names a channel and the play on it, so a stale id never reaches a later sound.
int VoiceOf(int channel, int play) { return play * kChannels + channel; }

}  // namespace

struct SdlAudioDevice::Chunks {
  // Keyed by the clip's address. The `Ref` beside the chunk keeps the clip alive, so that address
  // cannot come to name another clip. Entries stay until the device closes.
  std::map<const AudioClip*, std::pair<Ref<AudioClip>, Mix_Chunk*>> loaded;
  // Plays started on each channel. The first sound on channel 5 is voice 1 * 32 + 5 = 37; the next
  // one there is 69, and 37 then gives -1.
  std::vector<int> plays = std::vector<int>(kChannels, 0);

  ~Chunks() {
    // -1 halts every channel, so none is still reading a chunk when it is freed.
    MIX_CALL(Mix_HaltChannel)(-1);
    for (auto& [clip, held] : loaded) MIX_CALL(Mix_FreeChunk)(held.second);
  }

  // The channel of a voice that is still the one playing there, or -1.
  int ChannelOf(int voice) const {
    if (voice < 0) return -1;
    const int channel = voice % kChannels;
    return plays[channel] == voice / kChannels ? channel : -1;
  }
};

std::unique_ptr<AudioDevice> SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no sound device, running silently: ") + SDL_GetError());
    return nullptr;
  }
  std::string problem;
  try {
    if (MIX_CALL(Mix_OpenAudio)(44100, AUDIO_S16SYS, 2, 1024) != 0) problem = SDL_GetError();
  } catch (const InvalidProgramError& missing) {
    problem = missing.what();
  }
  if (!problem.empty()) {
    Log::Info("no sound device, running silently: " + problem);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The mixer starts with fewer channels than the voice ids count on.
  MIX_CALL(Mix_AllocateChannels)(kChannels);
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice);
  device->chunks_ = std::make_unique<Chunks>();
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Freeing the chunks calls the mixer, so it must come before the mixer closes; left to the
  // member's own destruction it would come after.
  chunks_.reset();
  MIX_CALL(Mix_CloseAudio)();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::Play(const Ref<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return -1;
  auto found = chunks_->loaded.find(clip.Get());
  if (found == chunks_->loaded.end()) {
    const Bytes& bytes = clip->Data();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets the mixer close `source`, also when decoding fails.
    Mix_Chunk* chunk = source ? MIX_CALL(Mix_LoadWAV_RW)(source, 1) : nullptr;
    if (!chunk) {
      Log::Warning("cannot play " + clip->Name() + ": " + SDL_GetError());
      return -1;
    }
    found = chunks_->loaded.emplace(clip.Get(), std::make_pair(clip, chunk)).first;
  }
  // -1 asks for any free channel; the call fails when all are busy, and the sound is dropped.
  const int channel = MIX_CALL(Mix_PlayChannel)(-1, found->second.second, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return -1;
  // A channel keeps the volume of its last sound, so each play sets its own: 0.5 becomes 64 of
  // 128.
  MIX_CALL(Mix_Volume)(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  return VoiceOf(channel, ++chunks_->plays[channel]);
}

void SdlAudioDevice::Stop(int voice) {
  if (const int channel = chunks_->ChannelOf(voice); channel >= 0)
    MIX_CALL(Mix_HaltChannel)(channel);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
  if (const int channel = chunks_->ChannelOf(voice); channel >= 0) {
    MIX_CALL(Mix_Volume)(channel,
                         static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
}

void SdlAudioDevice::SetPaused(int voice, bool paused) {
  if (const int channel = chunks_->ChannelOf(voice); channel >= 0) {
    paused ? MIX_CALL(Mix_Pause)(channel) : MIX_CALL(Mix_Resume)(channel);
  }
}

}  // namespace Engine
