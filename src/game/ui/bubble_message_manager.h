#pragma once

#include <string>
#include <vector>

#include "core/services/mono_singleton.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/ui/bubble_message.h"
#include "reflect/annotations.h"
#include "reflect/hotfix.h"

/// The queue of toasts. The first toast of the queue is on screen (or waiting out its delay); it
/// leaves the queue once it has faded in, and the next one starts at that moment, so several
/// toasts rise at once, half a second apart. Toasts go under the tips canvas of the UI, made from
/// the toast of the game's "core" bundle when that is loaded and holds one, else from the UI kit's
/// own. Main thread.
class HOTFIXABLE BubbleMessageManager : public RuvuZuve::MonoSingleton<BubbleMessageManager> {
 public:
  BubbleMessageManager() = default;

  void OnCreate() override;
  /// Moves the queue on when the toast of its first record went before it faded in.
  void OnFrame() override;
  void ShowBubbleMessage(const std::string& message, float delayTime);
  /// Takes `currentOne` (when given) off the queue and shows the toast that is then first.
  void ShowNext(const Ref<BubbleMessage>& currentOne);
  /// Looks the tips canvas up again when the one held is gone.
  void GetTipsCanvas();

  std::vector<Ref<BubbleMessage>> _msgList;
  Ref<Engine::Transform> TipsCanvas;
  /// The toast made for the first record, watched so that a toast destroyed early (its canvas
  /// went with the scene it belonged to) cannot hold every later toast back.
  HOST_ONLY Ref<Engine::SceneObject> _firstToast;
};
