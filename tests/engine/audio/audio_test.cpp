/*
 * Checks how sound sources drive the output device, how they behave without one, and how damaged
 * sound files are refused. RecordingDevice takes the place of real output and notes each request
 * in a Log; the test owns that Log, because the device itself is handed over to AudioOutput.
 * Sources keep their own playing time, which moves on with each Step, so the tests choose frame
 * lengths to fit the 0.12 s click.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "content_test.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/sdl/sdl_audio.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::Resources;
using Engine::SceneObject;

// Remembers what the sources asked of the device.
class RecordingDevice : public Engine::AudioDevice {
 public:
  struct Log {
    int plays = 0;
    int stops = 0;
    // Starts below any real volume, so that a device that was never asked cannot be mistaken for
    // one told to be silent.
    float volume = -1;
  };
  explicit RecordingDevice(Log* log) : log_(log) {}
  int Play(const Ref<AudioClip>&, float volume, bool) override {
    log_->volume = volume;
    // The count before the increment serves as the voice number: the first call returns 0 and
    // leaves plays at 1.
    return log_->plays++;
  }
  void Stop(int) override { ++log_->stops; }
  void SetVolume(int, float volume) override { log_->volume = volume; }
  void SetPaused(int, bool) override {}

 private:
  Log* log_;
};

class AudioTest : public ContentTest {
 protected:
  void TearDown() override {
    // AudioOutput keeps its device beyond a single test, so it is taken away here and the next
    // test starts without one.
    Engine::AudioOutput::SetDevice(nullptr);
    ContentTest::TearDown();
  }
};

TEST_F(AudioTest, TheClickIsASoundOfItsLength) {
  const Ref<AudioClip> click = Resources::Load<AudioClip>("Sound/Sound/SE101");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->get_channels(), 1);
  EXPECT_EQ(click->get_frequency(), 22050);
  EXPECT_NEAR(click->get_length(), 0.12f, 0.001f);
}

TEST_F(AudioTest, SourcesPlayForTheirClipsLengthAndAreHeardOnlyThroughAListener) {
  RecordingDevice::Log log;
  Engine::AudioOutput::SetDevice(std::make_unique<RecordingDevice>(&log));
  const Ref<SceneObject> camera = SceneObject::Create("MainCamera");
  const Ref<AudioSource> source = camera->AddComponent<AudioSource>();
  source->set_clip(Resources::Load<AudioClip>("Sound/Sound/SE101"));
  source->volume = 0.5f;
  source->Play();
  EXPECT_EQ(log.plays, 1);
  // Without a listener the sound is still started on the device, only at volume 0, so it can
  // become audible later without a restart.
  EXPECT_FLOAT_EQ(log.volume, 0);
  const Ref<Engine::AudioListener> listener = camera->AddComponent<Engine::AudioListener>();
  // Three steps of 0.05 s follow: the click is still playing at 0.05 and 0.10 s and has ended at
  // 0.15 s. Volume and mute are plain fields whose changes reach the device during a step.
  Step(1, 0.05);
  EXPECT_TRUE(source->get_isPlaying());
  EXPECT_FLOAT_EQ(log.volume, 0.5f);
  source->mute = true;
  Step(1, 0.05);
  EXPECT_FLOAT_EQ(log.volume, 0);
  Step(1, 0.05);
  EXPECT_FALSE(source->get_isPlaying());
  camera->Destroy();
  // The end of the clip and the destruction of its object together give exactly one Stop.
  EXPECT_EQ(log.stops, 1);
}

TEST_F(AudioTest, WithoutADeviceEverythingRunsSilently) {
  const Ref<SceneObject> object = SceneObject::Create("Speaker");
  const Ref<AudioSource> source = object->AddComponent<AudioSource>();
  source->Play();  // no clip: nothing
  source->set_clip(Resources::Load<AudioClip>("Sound/Sound/SE101"));
  source->loop = true;
  source->Play();
  // Ten steps make 0.5 s, over four times the length of the click, so only looping explains that
  // it still plays.
  Step(10, 0.05);
  EXPECT_TRUE(source->get_isPlaying());
  source->Pause();
  EXPECT_FALSE(source->get_isPlaying());
}

TEST_F(AudioTest, TheSdlDeviceOpensOrStaysSilentWithoutASoundCard) {
  // Selects SDL's driver that plays to nowhere. It has to be set before Open, where the audio
  // system starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<Engine::AudioDevice> device = Engine::SdlAudioDevice::Open();
  if (device) {
    const int voice = device->Play(Resources::Load<AudioClip>("Sound/Sound/SE101"), 1, false);
    device->SetVolume(voice, 0.5f);
    device->Stop(voice);
    // Play did not return this number, and Stop has to put up with it.
    device->Stop(voice + 1);
  }
  SUCCEED();
}

TEST_F(AudioTest, DamagedSoundsNameTheirFile) {
  // Read before SetRoot below, after which Root() no longer leads to the built-in sounds.
  const std::string good = Files::ReadText(Resources::Root() + "/Sound/Sound/SE101.wav");
  std::string lying = good;
  // In a plain 44-byte WAV header the size is in bytes 40 to 43, lowest byte first, so these two
  // bytes make it at least 65535.
  lying[40] = '\xff';  // the data chunk's size, far past the end
  lying[41] = '\xff';
  std::string channels = good;
  // Bytes 22 and 23 hold the number of channels.
  channels[22] = 100;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty.wav", ""},
      {"text.wav", "not a sound at all, not even close"},
      {"truncated.wav", good.substr(0, 30)},
      {"lying.wav", lying},
      {"channels.wav", channels},
  };
  Resources::SetRoot(scratch.Path());
  for (const auto& [file, bytes] : cases) {
    Write(file, bytes);
    // Resources are asked for without their extension: "lying.wav" is loaded as "lying".
    EXPECT_FALSE(Resources::Load(file.substr(0, file.find('.')))) << file;
    EXPECT_TRUE(ErrorMentions(file)) << file;
  }
}

}  // namespace
