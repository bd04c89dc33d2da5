// The facade's operations that forward to the game's UI kit; here, where the client is put
// together, the facade may reach above the core.
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/scene/animator_manager.h"
#include "game/ui/bubble_message_manager.h"
#include "game/ui/button_controller.h"
#include "game/ui/image_material_controller.h"
#include "game/ui/prefabs_manager.h"
#include "game/ui/show_loading_controller.h"
#include "game/ui/tool_tips_manager.h"
#include "game/ui/transform_expand.h"

// Makes a node react to clicks by giving its object a ButtonController and handing all the
// settings to that. The object must already have a Button; this does not add one.
void FarmApplication::AddBtnListener(const Ref<Engine::Transform>& btnT,
                                     const Action& onClickCallBack, bool addBtnAnimate,
                                     const Action& onMultipleClickCallBack, int multipleClick) {
  HOTFIX(AddBtnListener, btnT, onClickCallBack, addBtnAnimate, onMultipleClickCallBack,
         multipleClick);
  // A missing node is the caller's mistake and throws, while a node without a Button is merely
  // logged and left as it was.
  if (!btnT) throw MissingObjectError("AddBtnListener needs a node");
  const Ref<Engine::SceneObject> object = btnT->Owner();
  if (!object->GetComponent<Engine::Button>()) {
    FarmDebugger::Log(object->Name() + " btn null");
    return;
  }
  Ref<ButtonController> controller = object->GetComponent<ButtonController>();
  // An existing controller is used again, so a second call for the same node sets up the same
  // component anew and does not put a second one beside it.
  if (!controller) controller = object->AddComponent<ButtonController>();
  controller->Init(btnT, onClickCallBack, addBtnAnimate, onMultipleClickCallBack, multipleClick);
}

// The work is done by the shared material controller; `touchEnable` is handed on as given.
// EnabledSprite is the counterpart.
void FarmApplication::DisableSprite(const Ref<Engine::Transform>& button, bool touchEnable) {
  HOTFIX(DisableSprite, button, touchEnable);
  ImageMaterialController::One()->DisableSprite(button, touchEnable);
}

void FarmApplication::EnabledSprite(const Ref<Engine::Transform>& button) {
  HOTFIX(EnabledSprite, button);
  ImageMaterialController::One()->EnabledSprite(button);
}

void FarmApplication::ShowLoading() {
  HOTFIX(ShowLoading);
  // The overlay is a module that may not be there. Then the call does nothing, so callers need not
  // check first.
  if (const auto overlay = get_moduleManager()->getModule<ShowLoadingController>()) {
    overlay->ShowLoading(true);
  }
}

void FarmApplication::UnShowLoading() {
  HOTFIX(UnShowLoading);
  // Hiding makes the same check as showing, so it may be called when the overlay module is absent.
  if (const auto overlay = get_moduleManager()->getModule<ShowLoadingController>()) {
    overlay->UnShowLoading();
  }
}

// `delayTime` goes to the bubble manager unchanged, with no range check here.
void FarmApplication::ShowBubbleMessage(const std::string& message, float delayTime) {
  HOTFIX(ShowBubbleMessage, message, delayTime);
  BubbleMessageManager::One()->ShowBubbleMessage(message, delayTime);
}

// Typed as a plain component, so callers that want the manager's own methods must cast the result.
Ref<Engine::Component> FarmApplication::get_prefabsManager() {
  HOTFIX(get_prefabsManager);
  return PrefabsManager::One();
}

// Tool tips are addressed by target and group: UnRegisterToolTips names both, ClearGroupToolTips
// the group alone. Code that registers under a group should keep its name for the clean-up.
void FarmApplication::RegisterToolTips(const Ref<Engine::Transform>& target,
                                       const std::string& tips, const std::string& group) {
  HOTFIX(RegisterToolTips, target, tips, group);
  ToolTipsManager::One()->RegisterToolTips(target, tips, group);
}

// Takes the same arguments as RegisterToolTips but goes to the manager's separate operation for
// number tips.
void FarmApplication::RegisterNumToolTips(const Ref<Engine::Transform>& target,
                                          const std::string& tips, const std::string& group) {
  HOTFIX(RegisterNumToolTips, target, tips, group);
  ToolTipsManager::One()->RegisterNumToolTips(target, tips, group);
}

void FarmApplication::UnRegisterToolTips(const Ref<Engine::Transform>& target,
                                         const std::string& group) {
  HOTFIX(UnRegisterToolTips, target, group);
  ToolTipsManager::One()->UnRegisterToolTips(target, group);
}

void FarmApplication::ClearGroupToolTips(const std::string& group) {
  HOTFIX(ClearGroupToolTips, group);
  ToolTipsManager::One()->ClearGroupToolTips(group);
}

// Like get_prefabsManager, gives the manager as a plain component that has to be cast.
Ref<Engine::Component> FarmApplication::get_animatorManager() {
  HOTFIX(get_animatorManager);
  return AnimatorManager::One();
}

// Width and height are handed on as they are; the resizing itself is done by TransformExpand.
void FarmApplication::ResetIconRect(const Ref<Engine::Transform>& trf, float width, float height) {
  HOTFIX(ResetIconRect, trf, width, height);
  TransformExpand::ResetIconRect(trf, width, height);
}
