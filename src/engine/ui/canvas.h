#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/camera.h"

/// The root of a UI tree. A canvas that lies in no other canvas fills the screen: drawn over it
/// when it has no camera, or in the view of `worldCamera` at `planeDistance` in front of it. Its
/// rectangle is the screen's size divided by the scale factor of its `CanvasScaler`, if it has
/// one. Canvases are drawn in rising `sortingOrder`, equal ones in scene order. Main thread.
namespace Engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  Ref<Camera> worldCamera;
  int sortingOrder = 0;
  float planeDistance = 100;

  /// Canvas units per screen pixel times the camera's world units per pixel: what the root's
  /// scale is set to. 1 before the first layout.
  float get_scaleFactor() const { return scaleFactor_; }

  /// Sizes and places the canvas for a screen of that size.
  HOST_ONLY void Fit(int screenWidth, int screenHeight);

  void OnCreate() override;

 private:
  float scaleFactor_ = 1;
};

/// Sets the scale of its object's canvas: a constant factor, or one that scales a layout made for
/// `referenceResolution` to the screen, matching its width (0), its height (1) or a blend.
class CanvasScaler : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  glm::vec2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0;

  /// Canvas units per screen pixel for a screen of that size.
  float ScaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace Engine
