#include "startup/login/login_main_scene_loading_controller.h"

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/asset_manager.h"
#include "core/assets/dispose_tool.h"
#include "core/services/module_manager.h"
#include "startup/entry/core.h"
#include "startup/login/login_loading_controller.h"

namespace {

Ref<LoginLoadingController> Screen() {
  return ModuleManager::One()->getModule<LoginLoadingController>();
}

}  // namespace

void LoginMainSceneLoadingController::OnCreate() {
  HOTFIX(OnCreate);
  ModuleManager::One()->setModule(RefTo(this));
}

void LoginMainSceneLoadingController::BindCallback(const Action& callBack) {
  HOTFIX(BindCallback, callBack);
  _callBack = callBack;
}

void LoginMainSceneLoadingController::StartLoading() {
  HOTFIX(StartLoading);
  loadError = false;
  ShowMessage("加载数据...");
  InitABmanger();
}

void LoginMainSceneLoadingController::InitABmanger() {
  HOTFIX(InitABmanger);
  const Ref<LoginMainSceneLoadingController> self = RefTo(this);
  AssetBundleManager::One()->Initialize(
      [self] {
        if (self) self->OnAssetManagerInitializeComplete();
      },
      [self] {
        if (self) self->OnLoadAssetBundleError();
      });
}

void LoginMainSceneLoadingController::OnAssetManagerInitializeComplete() {
  HOTFIX(OnAssetManagerInitializeComplete);
  LoadLuaAB();
}

void LoginMainSceneLoadingController::LoadLuaAB() {
  HOTFIX(LoadLuaAB);
  const Ref<LoginMainSceneLoadingController> self = RefTo(this);
  AssetManager::One()->LoadAssetBundleAsync(
      "lua",
      [] {
        const Ref<Core> core = ModuleManager::One()->getModule<Core>();
        if (!core) throw MissingObjectError("no core component is registered");
        core->ProjectHotfix();
        core->LuaCoreStart();
      },
      [self] {
        if (self) self->OnLoadAssetBundleError();
      });
}

void LoginMainSceneLoadingController::OnLoadAssetBundleError() {
  HOTFIX(OnLoadAssetBundleError);
  const Ref<LoginMainSceneLoadingController> self = RefTo(this);
  ShowErrorMessage("资源包加载失败！", "重试", [self] {
    if (!self) return;
    self->loadError = false;
    self->InitABmanger();
  });
}

void LoginMainSceneLoadingController::ShowErrorMessage(const std::string& msg,
                                                       const std::string& btnMsg,
                                                       const Action& callBack) {
  HOTFIX(ShowErrorMessage, msg, btnMsg, callBack);
  loadError = true;
  if (const Ref<LoginLoadingController> screen = Screen()) {
    screen->ShowErrorMessage(msg.empty() ? "抱歉，刚刚网络开小差了，请点击重试按钮继续加载" : msg,
                             btnMsg, callBack);
  }
}

void LoginMainSceneLoadingController::ShowMessage(const std::string& msg) {
  HOTFIX(ShowMessage, msg);
  if (const Ref<LoginLoadingController> screen = Screen()) screen->ShowMessage(msg);
}

void LoginMainSceneLoadingController::ChangeProgress(int currentProgress, int allProgress) {
  HOTFIX(ChangeProgress, currentProgress, allProgress);
  if (loadError) return;
  if (const Ref<LoginLoadingController> screen = Screen()) {
    screen->ChangeProgress(currentProgress, allProgress);
  }
}

void LoginMainSceneLoadingController::OnLoadComplete() {
  HOTFIX(OnLoadComplete);
  if (_callBack) DisposeTool::One()->ResourcesUnLoadAndGC(_callBack, true);
}
