#include "game/ui/bubble_message_manager.h"

#include <algorithm>

#include "core/facade/farm_application.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "game/ui/prefabs_manager.h"
#include "game/ui/show_bubble_controller.h"

namespace {

constexpr int kDesktop = 10;
// The toast's template, one of the UI kit's built-in resources.
constexpr const char* kToastTemplate = "UI/ShowBubbleMessage";

}  // namespace

void BubbleMessageManager::OnCreate() {
  HOTFIX(OnCreate);
  GetTipsCanvas();
}

void BubbleMessageManager::OnFrame() {
  HOTFIX(OnFrame);
  // A toast releases its record once it has faded in; one destroyed earlier never will.
  if (_msgList.empty() || !_firstToast.Get() || _firstToast) return;
  _firstToast = nullptr;
  ShowNext(_msgList.front());
}

void BubbleMessageManager::ShowBubbleMessage(const std::string& message, float delayTime) {
  HOTFIX(ShowBubbleMessage, message, delayTime);
  const Ref<BubbleMessage> record = New<BubbleMessage>();
  record->msg = message;
  record->delayTime = delayTime;
  _msgList.push_back(record);
  if (_msgList.size() == 1) ShowNext(nullptr);
}

void BubbleMessageManager::ShowNext(const Ref<BubbleMessage>& currentOne) {
  HOTFIX(ShowNext, currentOne);
  if (currentOne.Get()) {
    const auto found = std::find(_msgList.begin(), _msgList.end(), currentOne);
    if (found != _msgList.end()) _msgList.erase(found);
  }
  _firstToast = nullptr;
  if (_msgList.empty()) return;
  GetTipsCanvas();
  const Ref<BubbleMessage> first = _msgList.front();
  const Ref<Engine::Template> prefab = Engine::Resources::Load<Engine::Template>(kToastTemplate);
  const Ref<Engine::SceneObject> toast =
      PrefabsManager::One()->NewCell(prefab, prefab->Name(), TipsCanvas, 1);
  _firstToast = toast;
  toast->AddComponent<ShowBubbleController>()->Show(first);
}

void BubbleMessageManager::GetTipsCanvas() {
  HOTFIX(GetTipsCanvas);
  if (TipsCanvas) return;
  const bool desktop = FarmApplication::One()->GetPlatform() == kDesktop;
  const Ref<Engine::SceneObject> found =
      Engine::SceneObject::Find(desktop ? "/UI/Canvas/Panel/TipsCanvas" : "/UI/Canvas/TipsCanvas");
  TipsCanvas = found ? found->GetTransform() : nullptr;
}
