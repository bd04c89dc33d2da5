#include "game/ui/ui_base_controller.h"

#include "core/facade/farm_application.h"
#include "engine/scene/scene_object.h"

void UIBaseController::OnCreate() {
  HOTFIX(OnCreate);
  _app = FarmApplication::One();
  const Ref<Engine::Transform> root = GetTransform();
  PopBG = root->ChildCount() > 0 ? root->Child(0) : nullptr;
  AddOnClickEvents();
  reset();
}

void UIBaseController::AddOnClickEvents() {
  HOTFIX(AddOnClickEvents);
  if (!PopBG) return;
  const Ref<Engine::SceneObject> closeButton = PopBG->Owner()->FindChild("CloseBtn");
  if (!closeButton) return;
  // The panel may be gone when the click comes; a weak hold would only hide that.
  const Ref<UIBaseController> self = RefTo(this);
  _app->AddBtnListener(closeButton->GetTransform(), [self] { self->Close(); }, true, nullptr, 1);
}

void UIBaseController::reset() { HOTFIX(reset); }

void UIBaseController::refresh() { HOTFIX(refresh); }

void UIBaseController::OnDestroy() {
  HOTFIX(OnDestroy);
  _app = nullptr;
}

void UIBaseController::Show() {
  HOTFIX(Show);
  refresh();
}

void UIBaseController::Close() {
  HOTFIX(Close);
  Owner()->Destroy();
}
