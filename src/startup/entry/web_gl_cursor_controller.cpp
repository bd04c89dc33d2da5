/*
 * Looks the parent up again each frame, so moving the object under another parent changes the
 * rectangle the mouse is measured in.
 */
#include "startup/entry/web_gl_cursor_controller.h"

#include "core/facade/farm_application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_utility.h"

void WebGLCursorController::OnFrame() {
  const Ref<Engine::SceneObject> parent = Owner()->Parent();
  const Ref<Engine::UiRect> area = parent ? parent->GetTransform().As<Engine::UiRect>() : nullptr;
  if (!area) throw MissingObjectError(Owner()->Name() + " needs a parent with a UI rectangle");
  // The UI camera of the facade, which a script may replace.
  const glm::vec3 mouse = Engine::Input::get_mousePosition();
  Engine::UiRectUtility::ScreenPointToLocalPointInRectangle(
      area, glm::vec2(mouse), FarmApplication::One()->GetUICamera(), localPos);
  // The point is already local to this object's parent, so it serves directly as the local
  // position, with z held at 0.
  GetTransform()->SetLocalPosition({localPos.x, localPos.y, 0});
}
