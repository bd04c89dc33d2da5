#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/camera.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"
#include "reflect/hotfix.h"

/// The farm's background picture inside its scroll view. One finger drags it (through the scroll
/// view of its parent, which this component requires); two fingers zoom it about the point
/// between them, between the scale at which it just covers the screen (rounded up to a tenth) and
/// 2, and never show anything outside it. The limits are taken once, on the first frame. Main
/// thread.
class HOTFIXABLE MainSceneViewBGController : public Engine::Component {
 public:
  MainSceneViewBGController() = default;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// The screen's top-right corner as a point of the parent rectangle: half the visible area.
  void InitScreen2ScrollRectPos();
  void GetScaleSide();
  /// One-finger dragging on or off.
  void EnableScrollRect(bool enabled);
  /// Kept for scripts; the shell does not read it.
  void EnableMouseScrollWheel(bool enabled);
  /// True when the game canvas holds the farm view alone, that is no panel is open over it.
  bool CheckIsLastView();
  void ChangeScaleBegin();
  /// One zoom step by the ratio `scale` of the pinch's start.
  void ChangeScaleIng(float scale);
  void GetBGMoveArea();

  Ref<Engine::Camera> UICamera;
  Ref<Engine::UiRect> rectTransform;
  Ref<Engine::ScrollView> scrollRect;
  int screenWidth = 0;
  int screenHeight = 0;
  glm::vec2 maxScreenPos{0.0f};
  float scale_max = 2;
  float scale_min = 0;
  float imageWidth = 0;
  float imageHeight = 0;
  glm::vec2 initSize{0.0f};
  float moveAreaX_max = 0;
  float moveAreaX_min = 0;
  float moveAreaY_max = 0;
  float moveAreaY_min = 0;
  bool mouseScrollWheelActive = true;
  float initDistance = 0;
  float currentDistance = 0;
  glm::vec2 scaleCenterPos_init{0.0f};
  float scaleChange_begin = 0;
  glm::vec2 newPivot{0.0f};
  glm::vec2 BGPos{0.0f};
};
