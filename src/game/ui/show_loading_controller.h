#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "reflect/hotfix.h"

/// The overlay that blocks the screen while a request runs; its spinner (the child "loading")
/// shows only when the request has taken `m_showTime` seconds of active overlay. It registers in
/// the module registry, where the facade finds it. Main thread.
class HOTFIXABLE ShowLoadingController : public Engine::Component {
 public:
  ShowLoadingController() = default;

  void OnCreate() override;
  /// Hidden until a request asks for it.
  void OnFirstFrame() override;
  void OnFrame() override;
  /// Shows the overlay with the spinner pending; the time counted so far carries over.
  void ShowLoading(bool serverRequestLoading);
  void UnShowLoading();

  Ref<Engine::SceneObject> loading_g;
  bool _serverRequestLoading = false;
  float time = 0;
  float m_showTime = 0.5f;
};
