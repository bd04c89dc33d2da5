/*
 * Decodes the splash video directly and plays it through a VideoPlayer, then feeds damaged files
 * to the loader. The decoder is pulled frame by frame until it has no more, while the player is
 * moved on by the time passed to Step. Damage to the start of a file is expected to fail the load
 * with an error naming the file, and damage further on may just shorten the video.
 */
#include <gmock/gmock.h>

#include <set>

#include "content_test.h"
#include "engine/assets/resources.h"
#include "engine/video/theora_decoder.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"

namespace {

using Engine::Resources;
using Engine::SceneObject;
using Engine::VideoClip;
using Engine::VideoPlayer;

using VideoTest = ContentTest;

TEST_F(VideoTest, TheSplashDecodesFrameByFrame) {
  const Ref<VideoClip> clip = Resources::Load<VideoClip>("Video/awake");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->get_width(), 512);
  EXPECT_EQ(clip->get_height(), 288);
  EXPECT_DOUBLE_EQ(clip->get_frameRate(), 12);
  Engine::TheoraDecoder decoder(clip->Data());
  std::set<Bytes> pictures;
  while (decoder.NextFrame()) pictures.insert(decoder.Pixels());
  EXPECT_EQ(decoder.FramesDecoded(), 30);
  // The sun rises, so the frames differ.
  EXPECT_GT(pictures.size(), 10u);
  // The last picture is still there after NextFrame has returned false: 512 by 288 pixels of four
  // bytes.
  EXPECT_EQ(decoder.Pixels().size(), 512u * 288u * 4u);
}

TEST_F(VideoTest, ThePlayerFollowsTheClockAndReportsTheEnd) {
  const Ref<SceneObject> object = SceneObject::Create("AwakeVideo");
  const Ref<VideoPlayer> player = object->AddComponent<VideoPlayer>();
  int ended = 0;
  // Both the object and the counter are captured by reference, so they must live until the video
  // has ended.
  player->loopPointReached.Add([&](Ref<VideoPlayer> source) {
    EXPECT_EQ(source, player);
    ++ended;
    // The handler may destroy the player's object, as the splash does.
    object->Destroy();
  });
  player->set_clip(Resources::Load<VideoClip>("Video/awake"));
  player->Play();
  // Ten steps of 0.1 make one second, or 12 frames at 12 a second; 13 with a margin of 1 accepts
  // 12 to 14.
  Step(10, 0.1);
  EXPECT_NEAR(player->get_frame(), 13, 1);
  EXPECT_FALSE(player->Pixels().empty());
  EXPECT_EQ(ended, 0);
  // That makes 3 seconds in all, while 30 frames last 2.5. The end is reached inside these steps,
  // and the steps left over run with the player gone.
  Step(20, 0.1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(object);
}

TEST_F(VideoTest, DamagedVideosNameTheirFile) {
  // The good files are read before the root is changed below; afterwards the same paths would
  // point into the scratch folder.
  const std::string good = Files::ReadText(Resources::Root() + "/Video/awake.ogv");
  std::string flipped = good;
  // Inverts every seventh byte from 200 on and leaves the ones before as they are.
  for (size_t i = 200; i < flipped.size(); i += 7) flipped[i] = static_cast<char>(~flipped[i]);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty.ogv", ""},
      {"text.ogv", "OggS but not really a video"},
      {"headers.ogv", good.substr(0, 60)},
      {"sound.ogv", Files::ReadText(Resources::Root() + "/Sound/Sound/SE101.wav")},
  };
  Resources::SetRoot(scratch.Path());
  for (const auto& [file, bytes] : cases) {
    Write(file, bytes);
    // Resources are asked for without their ending, so "empty.ogv" is loaded as "empty", while the
    // logged error gives the full file name.
    EXPECT_FALSE(Resources::Load(file.substr(0, file.find('.')))) << file;
    EXPECT_TRUE(ErrorMentions(file)) << file;
  }
  // Damage past the headers ends the video early rather than failing.
  Write("flipped.ogv", flipped);
  // The loader may also refuse this file; the decoder is tried just if it does not.
  if (const Ref<VideoClip> clip = Resources::Load<VideoClip>("flipped")) {
    Engine::TheoraDecoder decoder(clip->Data());
    while (decoder.NextFrame()) {
    }
    // The loop has to come to an end by itself, with fewer frames than the 30 of the intact video.
    EXPECT_LE(decoder.FramesDecoded(), 20);
  }
}

}  // namespace
