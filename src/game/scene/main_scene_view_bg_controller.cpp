/*
 * Drives the drag and zoom of a picture that has to cover the screen. The first frame fixes the
 * screen's corner and, from it, the smallest scale. Later frames leave dragging to the scroll view
 * or, with two touches, turn it off and run the pinch: its start stores finger distance and scale,
 * and each move applies the new ratio to that stored scale. A zoom step moves the pivot under the
 * fingers, rescales, recomputes the allowed area and clamps the position into it, in that order.
 */
#include "game/scene/main_scene_view_bg_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "base/error.h"
#include "core/facade/farm_application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/screen.h"
#include "engine/ui/ui_rect_utility.h"
#include "game/ui/ui_camera.h"

namespace {

bool Began(const Engine::Touch& touch) { return touch.phase == Engine::TouchPhase::Began; }
bool Moved(const Engine::Touch& touch) { return touch.phase == Engine::TouchPhase::Moved; }

}  // namespace

void MainSceneViewBGController::OnFirstFrame() {
  HOTFIX(OnFirstFrame);
  UICamera = UiCamera();
  rectTransform = GetTransform().As<Engine::UiRect>();
  if (!rectTransform) throw MissingObjectError(Owner()->Name() + " is not a UI rectangle");
  // The conversion needs the camera set above, and `GetScaleSide` needs the corner that the
  // conversion stores.
  InitScreen2ScrollRectPos();
  GetScaleSide();
  const Ref<Engine::SceneObject> parent = Owner()->Parent();
  scrollRect = parent ? parent->GetComponent<Engine::ScrollView>() : nullptr;
  // The template cannot point the scroll view at the picture, so the picture offers itself.
  if (scrollRect && !scrollRect->content) scrollRect->content = rectTransform;
  EnableScrollRect(true);
}

void MainSceneViewBGController::OnFrame() {
  HOTFIX(OnFrame);
  const int touches = Engine::Input::get_touchCount();
  if (touches != 2) {
    // No finger or one leaves dragging on; three or more turn it off.
    EnableScrollRect(touches < 3);
    return;
  }
  EnableScrollRect(false);
  const Ref<Engine::Touch> first = Engine::Input::GetTouch(0);
  const Ref<Engine::Touch> second = Engine::Input::GetTouch(1);
  const float distance = glm::distance(first->position, second->position);
  if (Began(*first.Get()) || Began(*second.Get())) {
    initDistance = distance;
    ChangeScaleBegin();
    return;
  }
  if (!Moved(*first.Get()) && !Moved(*second.Get())) return;
  // Fingers that began on one point give no ratio; the pinch starts over from where they are.
  if (!(initDistance > 0)) {
    initDistance = distance;
    ChangeScaleBegin();
    return;
  }
  // The midpoint is taken in the picture's own unscaled coordinates, measured from its current
  // pivot, so it has to be found before `ChangeScaleIng` moves that pivot.
  Engine::UiRectUtility::ScreenPointToLocalPointInRectangle(
      rectTransform, (first->position + second->position) * 0.5f, UICamera, scaleCenterPos_init);
  currentDistance = distance;
  ChangeScaleIng(currentDistance / initDistance);
}

void MainSceneViewBGController::InitScreen2ScrollRectPos() {
  HOTFIX(InitScreen2ScrollRectPos);
  screenWidth = Engine::Screen::Width();
  screenHeight = Engine::Screen::Height();
  const Ref<Engine::Transform> parent = GetTransform()->Parent();
  const Ref<Engine::UiRect> parentRect = parent ? parent.As<Engine::UiRect>() : nullptr;
  if (!parentRect) throw MissingObjectError(Owner()->Name() + " needs a UI rectangle as parent");
  Engine::UiRectUtility::ScreenPointToLocalPointInRectangle(
      parentRect, glm::vec2(screenWidth, screenHeight), UICamera, maxScreenPos);
}

void MainSceneViewBGController::GetScaleSide() {
  HOTFIX(GetScaleSide);
  scale_max = 2;
  const glm::vec2 size = rectTransform->Size();
  imageWidth = size.x;
  imageHeight = size.y;
  initSize = size;
  const float sx = 2 * maxScreenPos.x / imageWidth;
  const float sy = 2 * maxScreenPos.y / imageHeight;
  // Picks the larger of the two ratios, the one that leaves no bare strip. For a 2000 by 1000
  // picture and a corner at (800, 450), `sx` is 0.8 and `sy` is 0.9; at 0.8 the height would be
  // 800 of the 900 needed, so 0.9 is taken.
  const float covering = imageHeight * sx < 2 * maxScreenPos.y ? sy : sx;
  // A tenth above the covering scale; the nudge keeps 0.8000001 from becoming 0.9.
  scale_min = std::ceil(10 * covering - 1e-4f) / 10;
}

void MainSceneViewBGController::EnableScrollRect(bool enabled) {
  HOTFIX(EnableScrollRect, enabled);
  if (!scrollRect) throw MissingObjectError(Owner()->Name() + " has no scroll view on its parent");
  scrollRect->SetEnabled(enabled);
}

void MainSceneViewBGController::EnableMouseScrollWheel(bool enabled) {
  HOTFIX(EnableMouseScrollWheel, enabled);
  mouseScrollWheelActive = enabled;
}

bool MainSceneViewBGController::CheckIsLastView() {
  HOTFIX(CheckIsLastView);
  const Ref<Engine::Transform> canvas = FarmApplication::One()->GameCanvas();
  if (!canvas || canvas->ChildCount() != 1) return false;
  const std::string& name = canvas->Child(0)->Owner()->Name();
  return name == "MainSceneView" || name == "WebGLMainSceneView";
}

void MainSceneViewBGController::ChangeScaleBegin() {
  HOTFIX(ChangeScaleBegin);
  // One axis is enough, since zooming sets x and y alike.
  scaleChange_begin = rectTransform->LocalScale().x;
}

void MainSceneViewBGController::ChangeScaleIng(float scale) {
  HOTFIX(ChangeScaleIng, scale);
  const glm::vec2 pivot = rectTransform->get_pivot();
  const glm::vec2 size(imageWidth, imageHeight);
  // The two halves cancel, leaving point over size: with a width of 2000 and a pivot of 0.5, a
  // point 500 to the right gives 0.5 + 0.25 = 0.75.
  newPivot = pivot + scaleCenterPos_init / (size * 0.5f) * 0.5f;
  // Read before the pivot changes; the correction below multiplies by the old scale, so it has to
  // come before the new one is set.
  const glm::vec2 anchored = rectTransform->get_anchoredPosition();
  rectTransform->set_pivot(newPivot);
  // Moving the pivot alone would move the picture; this keeps it where it is on screen.
  rectTransform->set_anchoredPosition(anchored + (newPivot * initSize - pivot * initSize) *
                                                     rectTransform->LocalScale().x);
  // Based on the scale at the pinch's start, so steps do not pile up: 1.5 at the start and a ratio
  // of 1.5 give 2.25, which is cut to 2.
  float scaled = scaleChange_begin * scale;
  if (scaled < scale_min) {
    scaled = scale_min;
  } else if (scaled > scale_max) {
    scaled = scale_max;
  }
  rectTransform->SetLocalScale(glm::vec3(scaled, scaled, 1));
  GetBGMoveArea();
  const glm::vec3 position = rectTransform->LocalPosition();
  BGPos = glm::vec2(position);
  if (BGPos.x < moveAreaX_min) {
    BGPos.x = moveAreaX_min;
  } else if (BGPos.x > moveAreaX_max) {
    BGPos.x = moveAreaX_max;
  }
  if (BGPos.y < moveAreaY_min) {
    BGPos.y = moveAreaY_min;
  } else if (BGPos.y > moveAreaY_max) {
    BGPos.y = moveAreaY_max;
  }
  rectTransform->SetLocalPosition(glm::vec3(BGPos, 0));
}

void MainSceneViewBGController::GetBGMoveArea() {
  HOTFIX(GetBGMoveArea);
  const glm::vec2 pivot = rectTransform->get_pivot();
  const float s = rectTransform->LocalScale().x;
  const float a = maxScreenPos.x;
  const float b = maxScreenPos.y;
  // With the parent's origin at the screen's centre, the picture's left edge has to stay at or
  // left of `-a` and its right edge at or right of `a`; the position limited here is that of the
  // pivot. A width of 2000 at scale 1 with `a` at 800 allows -200 to 200 for a pivot of 0.5, and
  // 300 to 700 for a pivot of 0.75.
  moveAreaX_max = imageWidth * s * pivot.x - a;
  moveAreaX_min = -(imageWidth * s * (1 - pivot.x) - a);
  moveAreaY_max = imageHeight * s * pivot.y - b;
  moveAreaY_min = -(imageHeight * s * (1 - pivot.y) - b);
}
