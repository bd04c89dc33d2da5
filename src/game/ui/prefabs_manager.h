#pragma once

#include <string>

#include "core/services/mono_singleton.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

/// Makes panels and cells from templates and keeps the names of all panels it made, in order, for
/// the crash report. Templates must have a UI rectangle at their root. Main thread.
class HOTFIXABLE PrefabsManager : public RuvuZuve::MonoSingleton<PrefabsManager> {
 public:
  PrefabsManager() = default;

  /// A panel named as its template, placed under `parent` (last child for `SetLast` 1, first
  /// otherwise) and stretched to its anchors.
  Ref<Engine::SceneObject> NewPanel(const Ref<Engine::Template>& prefab,
                                    const Ref<Engine::Transform>& parent, int SetLast);
  /// A cell named `name` under `parent`: first child for `setAsLast` 0, last otherwise.
  Ref<Engine::SceneObject> NewCell(const Ref<Engine::Template>& prefab, const std::string& name,
                                   const Ref<Engine::Transform>& parent, int setAsLast);

  /// Every panel name followed by ",", in creation order; it only grows.
  std::string OpenViewArr;
};
