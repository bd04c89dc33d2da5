/*
 * Shows a tip where a touch begins: OnFrame notices the touch, ShowToolTips finds the touched
 * element and asks ToolTipsManager for its text, and Place fills one of two panels and positions
 * it. Both panels share transformPos and oldPivot, which Place works out anew for each tip.
 * Positions are in the layer's local coordinates, with maxScreenPos as the limit for the overflow
 * tests.
 */
#include "game/ui/tool_tips_controller.h"

#include <cmath>

#include "base/error.h"
#include "core/services/module_manager.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/screen.h"
#include "engine/ui/ui_rect_utility.h"
#include "engine/ui/ui_scene.h"
#include "game/ui/tool_tips_manager.h"
#include "game/ui/ui_camera.h"

namespace {

Ref<Engine::UiRect> PanelOf(const Engine::SceneObject& layer, const char* name) {
  const Ref<Engine::SceneObject> panel = layer.FindChild(name);
  return panel ? panel->GetComponent<Engine::UiRect>() : nullptr;
}

Ref<Engine::Text> TextOf(const Ref<Engine::UiRect>& panel) {
  if (!panel) return nullptr;
  const Ref<Engine::SceneObject> text = panel->Owner()->FindChild("message");
  return text ? text->GetComponent<Engine::Text>() : nullptr;
}

void SetShown(const Ref<Engine::UiRect>& panel, bool shown) {
  if (panel) panel->Owner()->SetActive(shown);
}

void SetPivot(glm::vec2& oldPivot, const Ref<Engine::UiRect>& panel, float x, float y) {
  if (!panel) return;
  // Starting from the current pivot keeps the component that is not being replaced.
  oldPivot = panel->get_pivot();
  if (x != -1) {
    oldPivot.x = x;
  } else if (y != -1) {
    oldPivot.y = y;
  }
  panel->set_pivot(oldPivot);
}

// Places and shows a panel; `numberTip` picks the number tip's vertical rule.
void Place(ToolTipsController& tips, const Ref<Engine::UiRect>& panel,
           const Ref<Engine::Text>& text, const std::string& value, bool numberTip) {
  if (!panel || !text) throw MissingObjectError("the tooltip layer lacks a tip panel");
  const Ref<Engine::UiRect> layer = tips.Owner()->GetComponent<Engine::UiRect>();
  // Without a touch, localPos keeps the last touched point, so a tip shown from code opens there.
  if (Engine::Input::get_touchCount() > 0) {
    Engine::UiRectUtility::ScreenPointToLocalPointInRectangle(
        layer, Engine::Input::GetTouch(0)->position, UiCamera(), tips.localPos);
  }
  text->text = value;
  tips.transformPos = tips.localPos + glm::vec2(10, -10);
  const auto refresh = [&] { numberTip ? tips.RefreshNumTipsPos() : tips.RefreshMsgTipsPos(); };
  const auto pivot = [&](float px, float py) {
    numberTip ? tips.RefreshNumTransformPivot(px, py) : tips.RefreshMsgTransformPivot(px, py);
  };
  refresh();
  const Ref<Engine::UiRect> textRect = text->RectOf();
  const glm::vec2 size = textRect ? textRect->Size() : glm::vec2(0.0f);
  const float x = tips.transformPos.x;
  const float y = tips.transformPos.y;
  if (numberTip) {
    // A number tip opens upwards, with pivot 0 at its bottom edge. With y 340, height 40 and a
    // limit of 360 its top would reach 380, so pivot 1 makes it hang downwards.
    pivot(-1, std::fabs(y + size.y) > tips.maxScreenPos.y ? 1.0f : 0.0f);
  } else {
    // A message tip opens downwards instead: y -340 and height 40 reach -380, whose size is over
    // 360, so pivot 0 turns it upwards.
    pivot(-1, std::fabs(y - size.y) > tips.maxScreenPos.y ? 0.0f : 1.0f);
  }
  refresh();
  // Sideways both kinds follow one rule: x 600 and width 80 pass a limit of 640, so pivot 1 opens
  // the tip to the left.
  pivot(std::fabs(x + size.x) > tips.maxScreenPos.x ? 1.0f : 0.0f, -1);
  // The position is set again after each pivot change, so that the new pivot point lies on
  // transformPos.
  refresh();
  SetShown(panel, true);
}

}  // namespace

void ToolTipsController::OnCreate() {
  HOTFIX(OnCreate);
  msgTips = PanelOf(*Owner(), "MsgTips");
  numTips = PanelOf(*Owner(), "NumTips");
  msgT = TextOf(msgTips);
  numT = TextOf(numTips);
  ModuleManager::One()->setModule(RefTo(this));
  HideMsgTips();
  HideNumTips();
  const Ref<Engine::UiRect> layer = Owner()->GetComponent<Engine::UiRect>();
  if (!layer) throw MissingObjectError("the tooltip layer has no UI rectangle");
  // The layer may have been made this frame, before the UI was laid out for the screen.
  Engine::UiScene::Layout();
  // The screen's far corner in layer coordinates, taken once: a layer of 1280 by 720 that fills
  // the screen, with its origin in the centre, gives (640, 360).
  Engine::UiRectUtility::ScreenPointToLocalPointInRectangle(
      layer, {Engine::Screen::Width(), Engine::Screen::Height()}, UiCamera(), maxScreenPos);
}

void ToolTipsController::OnFrame() {
  HOTFIX(OnFrame);
  // Only the frame in which the touch begins counts, so a held finger does not repeat the lookup.
  if (Engine::Input::get_touchCount() > 0 &&
      Engine::Input::GetTouch(0)->phase == Engine::TouchPhase::Began) {
    ShowToolTips();
  }
}

void ToolTipsController::ShowToolTips() {
  HOTFIX(ShowToolTips);
  if (Engine::Input::get_touchCount() == 0) return;
  list = Engine::EventSystem::RaycastAll(Engine::Input::GetTouch(0)->position);
  const Ref<Engine::RaycastResult> first = Engine::EventSystem::FindFirstRaycast(list);
  if (!first || !first->gameObject) return;
  const Ref<Engine::Transform> hit = first->gameObject->GetTransform();
  ToolTipsManager& tips = *ToolTipsManager::One();
  // The lookup takes just the element hit, not its parents. A tip with empty text still counts,
  // since only an unregistered element gives no value.
  if (const std::optional<std::string> message = tips.GetTips(hit)) {
    HideNumTips();
    ShowMsgTips(*message);
    return;
  }
  HideMsgTips();
  if (const std::optional<std::string> number = tips.GetNumTips(hit)) {
    ShowNumTips(*number);
  } else {
    HideNumTips();
  }
}

void ToolTipsController::ShowMsgTips(const std::string& msg) {
  HOTFIX(ShowMsgTips, msg);
  Place(*this, msgTips, msgT, msg, false);
}

void ToolTipsController::ShowNumTips(const std::string& num) {
  HOTFIX(ShowNumTips, num);
  Place(*this, numTips, numT, num, true);
}

void ToolTipsController::HideMsgTips() {
  HOTFIX(HideMsgTips);
  SetShown(msgTips, false);
}

void ToolTipsController::HideNumTips() {
  HOTFIX(HideNumTips);
  SetShown(numTips, false);
}

void ToolTipsController::RefreshMsgTipsPos() {
  HOTFIX(RefreshMsgTipsPos);
  if (msgTips) msgTips->SetLocalPosition({transformPos, 0});
}

void ToolTipsController::RefreshNumTipsPos() {
  HOTFIX(RefreshNumTipsPos);
  if (numTips) numTips->SetLocalPosition({transformPos, 0});
}

void ToolTipsController::RefreshMsgTransformPivot(float x, float y) {
  HOTFIX(RefreshMsgTransformPivot, x, y);
  SetPivot(oldPivot, msgTips, x, y);
}

void ToolTipsController::RefreshNumTransformPivot(float x, float y) {
  HOTFIX(RefreshNumTransformPivot, x, y);
  SetPivot(oldPivot, numTips, x, y);
}
