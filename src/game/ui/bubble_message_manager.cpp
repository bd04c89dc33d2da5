/*
 * Runs toasts as a chain. `ShowBubbleMessage` queues a record and starts the chain only when the
 * queue was empty; `ShowNext` removes the record it is given, builds a toast for the new front one
 * and hands it that record. `OnFrame` is the fallback: it calls `ShowNext` itself when the toast
 * was destroyed while its record was still queued.
 */
#include "game/ui/bubble_message_manager.h"

#include <algorithm>

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/asset_manager.h"
#include "core/facade/farm_application.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "game/ui/prefabs_manager.h"
#include "game/ui/show_bubble_controller.h"

namespace {

constexpr int kDesktop = 10;
// The game's own toast, in its "core" bundle, and the UI kit's built-in one, which serves while
// that bundle is not loaded or holds no toast.
constexpr const char* kToastBundle = "core";
constexpr const char* kGameToast = "core#ShowBubbleMessage";
constexpr const char* kBuiltinToast = "UI/ShowBubbleMessage";

Ref<Engine::Template> ToastTemplate() {
  if (AssetBundleManager::One()->LoadedAssetBundles_Check(kToastBundle)) {
    if (const Ref<Engine::Template> own = AssetManager::One()->LoadAssetTemplate(kGameToast)) {
      return own;
    }
  }
  return Engine::Resources::Load<Engine::Template>(kBuiltinToast);
}

}  // namespace

void BubbleMessageManager::OnCreate() {
  HOTFIX(OnCreate);
  GetTipsCanvas();
}

void BubbleMessageManager::OnFrame() {
  HOTFIX(OnFrame);
  // A toast releases its record once it has faded in; one destroyed earlier never will.
  if (_msgList.empty() || !_firstToast.Get() || _firstToast) return;
  // Reached only when a toast was recorded and its object is gone: `Get()` still gives a pointer
  // while the reference itself tests false.
  _firstToast = nullptr;
  ShowNext(_msgList.front());
}

void BubbleMessageManager::ShowBubbleMessage(const std::string& message, float delayTime) {
  HOTFIX(ShowBubbleMessage, message, delayTime);
  const Ref<BubbleMessage> record = New<BubbleMessage>();
  record->msg = message;
  record->delayTime = delayTime;
  _msgList.push_back(record);
  // Size 1 means the queue was empty before this call. With other records ahead, the new one waits
  // until `ShowNext` reaches it.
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
  const Ref<Engine::Template> prefab = ToastTemplate();
  const Ref<Engine::SceneObject> toast =
      PrefabsManager::One()->NewCell(prefab, prefab->Name(), TipsCanvas, 1);
  // Recorded before `Show` runs: were `Show` to call `ShowNext` at once, a later assignment would
  // overwrite the next toast's reference.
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
