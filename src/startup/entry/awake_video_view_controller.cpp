/*
 * Prepares the splash in OnCreate: the listener switch, the video child and its parts, the
 * scaling, and last the subscription that leads to EndReached and the next scene. InitScale reads
 * AwakeVideo, so it must run after that field is set. A missing camera, child or component stops
 * the setup with a MissingObjectError.
 */
#include "startup/entry/awake_video_view_controller.h"

#include <algorithm>

#include "core/assets/persistent_assets_manager.h"
#include "core/facade/farm_application.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scene.h"

namespace {

constexpr const char* kMusicLimitKey = "musicLimit";

// The cast gives null for a transform that is not a UI rectangle; the name passed in only serves
// the error text.
Ref<Engine::UiRect> RectOf(const Ref<Engine::Transform>& transform, const std::string& what) {
  Ref<Engine::UiRect> rect = transform.As<Engine::UiRect>();
  if (!rect) throw MissingObjectError(what + " has no UI rectangle");
  return rect;
}

}  // namespace

void AwakeVideoViewController::OnCreate() {
  HOTFIX(OnCreate);
  CheckPlaySound();
  const Ref<Engine::SceneObject> video = Owner()->FindChild("AwakeVideo");
  if (!video) throw MissingObjectError("the splash has no child AwakeVideo");
  AwakeVideo = video->GetTransform();
  videoPlayer = video->GetComponent<Engine::VideoPlayer>();
  audioSource = video->GetComponent<Engine::AudioSource>();
  if (!videoPlayer || !audioSource) {
    throw MissingObjectError("AwakeVideo needs a video player and an audio source");
  }
  // Mutes the source itself, apart from the listener that CheckPlaySound switches by the same key.
  if (PersistentAssetsManager::One()->GetAppData(kMusicLimitKey) == "0") audioSource->mute = true;
  InitScale();
  videoPlayer->ReleaseTargetTexture();
  videoPlayer->loopPointReached.Add(
      [self = RefTo(this)](const Ref<Engine::VideoPlayer>& source) { self->EndReached(source); });
}

void AwakeVideoViewController::CheckPlaySound() {
  HOTFIX(CheckPlaySound);
  const Ref<Engine::SceneObject> camera = Engine::SceneObject::Find("MainCamera");
  if (!camera) throw MissingObjectError("the splash has no MainCamera");
  const Ref<Engine::AudioListener> listener = camera->GetComponent<Engine::AudioListener>();
  if (!listener) throw MissingObjectError("MainCamera has no audio listener");
  const std::string limit = PersistentAssetsManager::One()->GetAppData(kMusicLimitKey);
  // Sets the state both ways, so a listener that the scene left disabled comes on for "" or "1".
  listener->SetEnabled(limit.empty() || limit == "1");
}

void AwakeVideoViewController::InitScale() {
  HOTFIX(InitScale);
  // The canvas takes the screen's size when the UI is laid out, which a new scene has not been.
  Engine::UiScene::Layout();
  const glm::vec2 panel = RectOf(GetTransform(), Owner()->Name())->Size();
  const Ref<Engine::UiRect> video = RectOf(AwakeVideo, "AwakeVideo");
  const glm::vec2 size = video->Size();
  // Guards the divisions below, which a zero width or height would turn into an unusable scale.
  if (size.x <= 0 || size.y <= 0) throw ArgumentError("AwakeVideo has no area to scale");
  // The larger ratio covers the panel; the smaller would leave bars. A 720x1280 video on a
  // 1080x2400 panel gives 1.5 and 1.875, so it becomes 1350x2400 and overhangs the width by 270.
  const float scale = std::max(panel.x / size.x, panel.y / size.y);
  // Both axes use the size read before the first resize, so the order of the two calls does not
  // affect the result.
  video->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, size.x * scale);
  video->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, size.y * scale);
}

void AwakeVideoViewController::EndReached(const Ref<Engine::VideoPlayer>& source) {
  HOTFIX(EndReached, source);
  AwakeVideo->Owner()->SetActive(false);
  FarmApplication::One()->LoadScene("MainScene");
}

void AwakeVideoViewController::OnDestroy() {
  HOTFIX(OnDestroy);
  // The player's subscription holds this controller; letting go of the player ends the cycle.
  AwakeVideo = nullptr;
  videoPlayer = nullptr;
  audioSource = nullptr;
}

namespace {

// Takes the name by value because the coroutine keeps its own copy across the wait, where a
// reference could outlive the caller's string.
Engine::Routine LoadSceneAfterAFrame(std::string sceneName) {
  // Scenes load at once in this engine, so the wait is the frame that a background load would
  // have taken at the least.
  co_await Engine::NextFrame();
  Engine::Scene::LoadScene(sceneName);
}

}  // namespace

// A plain function that returns the routine, so its HOTFIX line runs at the call itself and not
// when the routine is resumed.
Engine::Routine AwakeVideoViewController::LoadYourAsyncScene(std::string sceneName) {
  HOTFIX(LoadYourAsyncScene, sceneName);
  return LoadSceneAfterAFrame(std::move(sceneName));
}
