#pragma once

#include "engine/scene/transform.h"

/// Node helpers for the game's scripts. Main thread.
class TransformExpand {
 public:
  /// Destroys every child, from the last to the first.
  static void DeleteAllChild(const Ref<Engine::Transform>& trf);
  /// Fades the node's UI image (or else its UI text) to the opacity `Value` over `time1` seconds.
  static void DoFadeChange(const Ref<Engine::Transform>& trf, float Value, float time1);
  /// Fits the node's rectangle into `width` or `height`, keeping its aspect: the longer side gets
  /// the target length. Nothing happens when either side already matches, or when the rectangle
  /// is empty.
  static void ResetIconRect(const Ref<Engine::Transform>& trf, float width, float height);
};
