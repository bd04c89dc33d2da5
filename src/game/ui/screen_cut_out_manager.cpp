/*
 * Measures once, at creation, how far the screen's safe area is inset, converts that to canvas
 * units and keeps it in `cut`. `CutOutCanvas` then applies the stored value to any rectangle, so
 * it must run after `OnCreate` to have an effect.
 */
#include "game/ui/screen_cut_out_manager.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/error.h"
#include "core/services/farm_debugger.h"
#include "engine/device/device.h"
#include "engine/screen.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_utility.h"
#include "engine/ui/ui_scene.h"
#include "game/ui/ui_camera.h"

namespace {

void Note(const std::string& what) { FarmDebugger::Log("ScreenCutOutManager " + what); }

std::string Vector(glm::vec2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

std::string Rectangle(glm::vec4 r) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.z, r.w);
}

}  // namespace

void ScreenCutOutManager::OnCreate() {
  HOTFIX(OnCreate);
  // Stays 0 when the canvas is missing.
  cut = 0;
  // The layer may have been made this frame, before the UI was laid out for the screen.
  Engine::UiScene::Layout();
  const Ref<Engine::SceneObject> canvasObject = Engine::SceneObject::Find("/UI/Canvas");
  const Ref<Engine::UiRect> canvas =
      canvasObject ? canvasObject->GetComponent<Engine::UiRect>() : nullptr;
  if (!canvas) {
    FarmDebugger::LogWarning("ScreenCutOutManager found no /UI/Canvas; no inset");
    return;
  }
  const glm::vec2 size = canvas->Size();
  Note(Vector(size));
  glm::vec4 safe = Engine::Device::SafeArea();
  Note(Rectangle(safe));
  const int width = Engine::Screen::Width();
  Note(fmt::format("Screen.width {} Screen.height {}", width, Engine::Screen::Height()));
  // A left edge at 0 may mean the inset is on the right. With a width of 2400 and a safe width of
  // 2300, x becomes 100; a full-width area gives 0.
  if (safe.x == 0) {
    safe.x = static_cast<float>(width) - safe.z;
    Note(Rectangle(safe));
  }
  glm::vec2 local{0.0f};
  Engine::UiRectUtility::ScreenPointToLocalPointInRectangle(canvas, {safe.x, 0}, UiCamera(), local);
  Note("cutOutPos " + Vector(local));
  // For a centred pivot, adding half the width measures from the left edge: local x -550 on a
  // canvas 1200 wide gives 50.
  const double value = std::floor(static_cast<double>(local.x) + size.x * 0.5);
  // Converting a non-finite or too large double to `int` is undefined, hence the check and the
  // cap.
  cut = std::isfinite(value) && value > 0
            ? static_cast<int>(std::min<double>(value, std::numeric_limits<int>::max()))
            : 0;
  Note(fmt::format("cut {}", cut));
}

void ScreenCutOutManager::CutOutCanvas(const Ref<Engine::Transform>& cutOutCanvas) {
  HOTFIX(CutOutCanvas, cutOutCanvas);
  const Ref<Engine::UiRect> rect = cutOutCanvas.As<Engine::UiRect>();
  if (!rect) throw MissingObjectError("CutOutCanvas needs a UI rectangle");
  rect->set_offsetMin({static_cast<float>(cut), 0});
  // The same inset on both sides keeps the content centred.
  rect->set_offsetMax({static_cast<float>(-cut), 0});
}
