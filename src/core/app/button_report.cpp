/*
 * Lists the buttons that can be pressed now by laying out the UI and walking the scene tree from
 * its roots, each parent before its children. Both public functions make a fresh walk, so nothing
 * is kept between calls. One writes the list out as text, the other searches it from the end,
 * since what comes later in the walk counts as drawn on top.
 */
#include "core/app/button_report.h"

#include <algorithm>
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

struct Pressable {
  std::string path;
  std::string name;
  glm::vec2 point;
};

void Walk(const Ref<Engine::SceneObject>& object, const std::string& parentPath,
          std::vector<Pressable>& found) {
  // An inactive object hides its whole subtree, so the walk stops here even when its children are
  // active themselves.
  if (!object->IsActiveSelf()) return;
  const std::string path = parentPath + "/" + object->Name();
  const Ref<Engine::Button> button = object->GetComponent<Engine::Button>();
  const Ref<Engine::UiRect> rect = object->GetTransform().As<Engine::UiRect>();
  if (button && button->IsEnabled() && button->interactable && rect) {
    found.push_back({path, object->Name(), Engine::UiRectUtility::ScreenCentre(rect)});
  }
  for (const Ref<Engine::SceneObject>& child : object->Children()) Walk(child, path, found);
}

std::vector<Pressable> All() {
  // Must come before the walk, which reads the screen centres from the rects laid out here.
  Engine::UiScene::Layout();
  std::vector<Pressable> found;
  for (const Ref<Engine::SceneObject>& root : Engine::Scene::Roots()) Walk(root, "", found);
  return found;
}

}  // namespace

std::string Describe() {
  std::string joined;
  for (const Pressable& each : All()) {
    // A button "/Canvas/Start" centred at (100.6, 50.2) is written "/Canvas/Start@101,50".
    joined += fmt::format("{}{}@{},{}", joined.empty() ? "" : " | ", each.path,
                          std::lround(each.point.x), std::lround(each.point.y));
  }
  return joined;
}

std::optional<Found> Topmost(const std::vector<std::string>& names) {
  const std::vector<Pressable> all = All();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (std::find(names.begin(), names.end(), it->name) != names.end()) {
      return Found{it->path, it->point};
    }
  }
  return std::nullopt;
}

}  // namespace ButtonReport
