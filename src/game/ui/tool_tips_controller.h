#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "reflect/hotfix.h"

/// The tooltip layer of the main scene: when a touch begins on a UI element that has a tip, the
/// message panel ("MsgTips") or the number panel ("NumTips") shows it beside the finger, opening
/// away from the screen's edges. A message tip wins over a number tip. Registers itself in the
/// module registry. Main thread.
class HOTFIXABLE ToolTipsController : public Engine::Component {
 public:
  ToolTipsController() = default;

  void OnCreate() override;
  void OnFrame() override;
  void ShowToolTips();
  void ShowMsgTips(const std::string& msg);
  void ShowNumTips(const std::string& num);
  void HideMsgTips();
  void HideNumTips();
  void RefreshMsgTipsPos();
  void RefreshNumTipsPos();
  /// Replaces one pivot component: x when it is not -1, else y when that is not -1.
  void RefreshMsgTransformPivot(float x, float y);
  void RefreshNumTransformPivot(float x, float y);

  Ref<Engine::UiRect> msgTips;
  Ref<Engine::UiRect> numTips;
  Ref<Engine::Text> msgT;
  Ref<Engine::Text> numT;
  glm::vec2 maxScreenPos{0.0f};
  glm::vec2 localPos{0.0f};
  glm::vec2 transformPos{0.0f};
  glm::vec2 oldPivot{0.0f};
  std::vector<Ref<Engine::RaycastResult>> list;
};
