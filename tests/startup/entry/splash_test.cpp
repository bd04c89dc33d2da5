/*
 * Loads the splash scene to check how the stored music limit sets the sound, and how the video is
 * laid out, played and followed by the main scene. The second test moves playback on by stepping
 * frames, so its checks must keep their order: no picture, a first one, a later one, then the new
 * scene.
 */
#include <gtest/gtest.h>

#include "core/facade/farm_application.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "entry_fixture.h"
#include "startup/entry/awake_video_view_controller.h"
#include "startup/entry/core.h"

using Engine::SceneObject;

using SplashTest = EntryTest;

TEST_F(SplashTest, TheStoredMusicLimitSwitchesTheListenerAndTheVideosSound) {
  struct Case {
    const char* stored;
    bool listening;
    bool muted;
  };
  // Nothing stored works like "1". The value "2" shows that the two settings are separate: the
  // listener is off as with "0", yet the video isn't muted.
  for (const Case& each : {Case{"", true, false}, Case{"1", true, false}, Case{"0", false, true},
                           Case{"2", false, false}}) {
    Store("musicLimit", each.stored);
    Engine::Scene::LoadScene("Splash");
    const Ref<SceneObject> camera = SceneObject::Find("/MainCamera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetComponent<Engine::AudioListener>()->IsEnabled(), each.listening)
        << "musicLimit " << each.stored;
    const Ref<SceneObject> video = SceneObject::Find("AwakeVideo");
    EXPECT_EQ(video->GetComponent<Engine::AudioSource>()->mute, each.muted)
        << "musicLimit " << each.stored;
  }
}

TEST_F(SplashTest, TheVideoCoversThePanelShowsItsPicturesAndEndsInTheMainScene) {
  Engine::ScreenInfo screen = backend_->Screen();
  screen.width = 1024;
  screen.height = 768;
  backend_->SetScreen(screen);
  Engine::Scene::LoadScene("Splash");
  const Ref<SceneObject> video = SceneObject::Find("/UI/Canvas/AwakePanel/AwakeVideo");
  ASSERT_TRUE(video);
  const Ref<Engine::UiRect> panel =
      SceneObject::Find("/UI/Canvas/AwakePanel")->GetTransform().As<Engine::UiRect>();
  const glm::vec2 covered = video->GetTransform().As<Engine::UiRect>()->Size();
  const glm::vec2 area = panel->Size();
  // The 16:9 video on a 4:3 screen: as tall as the panel and wider, with its aspect kept.
  EXPECT_FLOAT_EQ(covered.y, area.y);
  EXPECT_GT(covered.x, area.x);
  // The ratio is 16:9, about 1.78, so a panel 768 units high would need a video about 1365 wide.
  EXPECT_FLOAT_EQ(covered.x / covered.y, 512.0f / 288.0f);

  const Ref<Engine::Image> image = video->GetComponent<Engine::Image>();
  EXPECT_FALSE(image->sprite) << "the released target shows nothing until a picture is decoded";
  Step(2, 0.1);
  ASSERT_TRUE(image->sprite);
  const Ref<Engine::Sprite> first = image->sprite;
  Step(3, 0.1);
  EXPECT_NE(image->sprite, first) << "each new picture of the video is shown";
  // The five steps so far must not reach the end of the video.
  EXPECT_EQ(Engine::Scene::Name(), "Splash");

  Step(30, 0.1);
  EXPECT_EQ(Engine::Scene::Name(), "MainScene");
  // The reference turns false once its object is destroyed, here by the change of scene.
  EXPECT_FALSE(video) << "the splash is gone";
  EXPECT_TRUE(FarmApplication::One()->get_moduleManager()->getModule<Core>());
}
