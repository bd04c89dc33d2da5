#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*>& listeners = *new std::vector<AudioListener*>;
  return listeners;
}

}  // namespace

bool AudioListener::Hears() {
  return std::any_of(Listeners().begin(), Listeners().end(),
                     [](AudioListener* listener) { return listener->IsActiveAndEnabled(); });
}

void AudioListener::OnCreate() { Listeners().push_back(this); }

// A destroyed component's memory outlives this step, so the list never holds a freed one.
void AudioListener::OnDestroy() { std::erase(Listeners(), this); }

// A listener that a script created by hand and never destroyed leaves the list here.
AudioListener::~AudioListener() { std::erase(Listeners(), this); }

}  // namespace Engine
