/*
 * Fits a canvas to the screen: Fit takes a scale from the CanvasScaler, sizes the rectangle to the
 * screen divided by it, then places it in pixels or in front of `worldCamera`. OnCreate provides
 * the UiRect, without which Fit does nothing.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

void Canvas::OnCreate() {
  // A canvas is always a UI rectangle.
  if (!dynamic_cast<UiRect*>(GetTransform().Get())) Owner()->AddComponent<UiRect>();
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  // Kept above zero because Fit divides by it.
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
  const float width = std::max(referenceResolution.x, 1.0f);
  const float height = std::max(referenceResolution.y, 1.0f);
  const float logWidth = std::log2(std::max(screenWidth, 1) / width);
  const float logHeight = std::log2(std::max(screenHeight, 1) / height);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
  // height, matched at 0.5, give 2^0 = 1, where a plain average would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Fit(int screenWidth, int screenHeight) {
  auto* rect = dynamic_cast<UiRect*>(GetTransform().Get());
  if (!rect) return;
  const Ref<CanvasScaler> scaler = Owner()->GetComponent<CanvasScaler>();
  const float scale =
      scaler && scaler->IsEnabled() ? scaler->ScaleFor(screenWidth, screenHeight) : 1.0f;
  const glm::vec2 screen(std::max(screenWidth, 1), std::max(screenHeight, 1));
  const glm::vec2 size = screen / scale;
  // Each setter runs only on a difference, so fitting again to an unchanged screen writes nothing.
  if (rect->get_anchorMin() != glm::vec2(0.0f)) rect->set_anchorMin(glm::vec2(0.0f));
  if (rect->get_anchorMax() != glm::vec2(0.0f)) rect->set_anchorMax(glm::vec2(0.0f));
  if (rect->get_pivot() != glm::vec2(0.5f)) rect->set_pivot(glm::vec2(0.5f));
  if (rect->get_sizeDelta() != size) rect->set_sizeDelta(size);

  glm::vec3 centre(screen * 0.5f, 0.0f);
  float worldScale = scale;
  if (worldCamera && worldCamera->IsActiveAndEnabled()) {
    const glm::vec3 eye = worldCamera->GetTransform()->Position();
    centre = glm::vec3(eye.x, eye.y, eye.z + planeDistance);
    // Twice the orthographic size over the height is world units per pixel. With scale 2, size 5
    // and height 1000 this is 0.02, so the 500 units of canvas height span the 10 units in view.
    worldScale = scale * 2.0f * worldCamera->orthographicSize / screen.y;
  }
  scaleFactor_ = worldScale;
  const glm::mat4 world =
      glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(worldScale, worldScale, 1.0f));
  if (rect->WorldMatrix() != world) rect->SetWorldMatrix(world);
}

}  // namespace Engine
