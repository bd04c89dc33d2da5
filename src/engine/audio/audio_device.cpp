/*
 * Holds the one installed device and falls back to a shared silent one while none is set;
 * installing another destroys the previous one.
 */
#include "engine/audio/audio_device.h"

namespace Engine {
namespace {

std::unique_ptr<AudioDevice>& Installed() {
  static std::unique_ptr<AudioDevice>& device = *new std::unique_ptr<AudioDevice>;
  return device;
}

}  // namespace

AudioDevice& AudioOutput::Device() {
  static SilentAudioDevice silent;
  return Installed() ? *Installed() : silent;
}

void AudioOutput::SetDevice(std::unique_ptr<AudioDevice> device) {
  Installed() = std::move(device);
}

}  // namespace Engine
