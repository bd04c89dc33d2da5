#include "core/app/button_report.h"

#include <cmath>
#include <vector>

#include <fmt/core.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_utility.h"
#include "engine/ui/ui_scene.h"

namespace ButtonReport {
namespace {

void Walk(const Ref<Engine::SceneObject>& object, const std::string& parentPath,
          std::vector<std::string>& found) {
  if (!object->IsActiveSelf()) return;
  const std::string path = parentPath + "/" + object->Name();
  const Ref<Engine::Button> button = object->GetComponent<Engine::Button>();
  const Ref<Engine::UiRect> rect = object->GetTransform().As<Engine::UiRect>();
  if (button && button->IsEnabled() && button->interactable && rect) {
    const glm::vec4 area = rect->get_rect();
    const glm::vec4 centre =
        rect->WorldMatrix() * glm::vec4(area.x + area.z / 2, area.y + area.w / 2, 0, 1);
    const glm::vec2 point = Engine::UiRectUtility::WorldToScreenPoint(
        Engine::UiRectUtility::CameraOf(object), glm::vec3(centre));
    found.push_back(fmt::format("{}@{},{}", path, std::lround(point.x), std::lround(point.y)));
  }
  for (const Ref<Engine::SceneObject>& child : object->Children()) Walk(child, path, found);
}

}  // namespace

std::string Describe() {
  Engine::UiScene::Layout();
  std::vector<std::string> found;
  for (const Ref<Engine::SceneObject>& root : Engine::Scene::Roots()) Walk(root, "", found);
  std::string joined;
  for (const std::string& each : found) joined += (joined.empty() ? "" : " | ") + each;
  return joined;
}

}  // namespace ButtonReport
