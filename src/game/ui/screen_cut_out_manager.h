#pragma once

#include "core/services/mono_singleton.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

/// The horizontal safe-area inset of the UI canvas, in canvas units, worked out once when the
/// manager is made (a later rotation keeps the first value), and applied to the panels that ask
/// for it. A cut-out on the right counts like one on the left. Main thread.
class HOTFIXABLE ScreenCutOutManager : public RuvuZuve::MonoSingleton<ScreenCutOutManager> {
 public:
  ScreenCutOutManager() = default;

  void OnCreate() override;
  /// Insets the node by `cut` on the left and on the right; its vertical offsets become 0.
  void CutOutCanvas(const Ref<Engine::Transform>& cutOutCanvas);

  int cut = 0;
};
