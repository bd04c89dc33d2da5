/*
 * Brings up the asset bundles and then the Lua core, in a chain of asynchronous calls:
 * StartLoading, InitABmanger, LoadLuaAB and finally Core::LuaCoreStart. Starting the core does not
 * end the step; it stays alive until OnLoadComplete is called from outside. Both bundle failures
 * meet in OnLoadAssetBundleError, which offers a retry. Messages and progress go to the start
 * screen found in the module registry.
 */
#include "startup/entry/web_gl_login_main_scene_loading_controller.h"

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/asset_manager.h"
#include "core/assets/dispose_tool.h"
#include "core/facade/farm_application.h"
#include "startup/entry/core.h"
#include "startup/entry/web_gl_login_loading_controller.h"

namespace {

Ref<WebGLLoginLoadingController> Screen() {
  return FarmApplication::One()->get_moduleManager()->getModule<WebGLLoginLoadingController>();
}

}  // namespace

void WebGLLoginMainSceneLoadingController::OnCreate() {
  // Makes the step reachable through the registry for callers that do not hold it.
  FarmApplication::One()->get_moduleManager()->setModule(RefTo(this));
}

void WebGLLoginMainSceneLoadingController::StartLoading() {
  ShowMessage("加载数据...");
  currentProgress = 0;
  // The start screen draws 0 of 0 as a full bar, and no method here changes the counts afterwards,
  // so the bar stays full throughout this step.
  allProgress = 0;
  ChangeProgress();
  InitABmanger();
}

void WebGLLoginMainSceneLoadingController::BindCallback(const Action& callBack) {
  _callBack = callBack;
}

void WebGLLoginMainSceneLoadingController::ShowMessage(const std::string& msg) {
  if (const Ref<WebGLLoginLoadingController> screen = Screen()) screen->ShowMessage(msg);
}

void WebGLLoginMainSceneLoadingController::ChangeProgress() {
  if (const Ref<WebGLLoginLoadingController> screen = Screen()) {
    screen->ChangeProgress(currentProgress, allProgress);
  }
}

void WebGLLoginMainSceneLoadingController::InitABmanger() {
  const Ref<WebGLLoginMainSceneLoadingController> self = RefTo(this);
  AssetBundleManager::One()->Initialize(
      [self] {
        if (self) self->OnAssetManagerInitializeComplete();
      },
      [self] {
        if (self) self->OnLoadAssetBundleError();
      });
}

void WebGLLoginMainSceneLoadingController::OnAssetManagerInitializeComplete() { LoadLuaAB(); }

void WebGLLoginMainSceneLoadingController::LoadLuaAB() {
  const Ref<WebGLLoginMainSceneLoadingController> self = RefTo(this);
  AssetManager::One()->LoadAssetBundleAsync(
      "lua",
      [] {
        // The core must have registered itself before the bundle arrives; without it there is
        // nothing to start, and this throws.
        const Ref<Core> core = FarmApplication::One()->get_moduleManager()->getModule<Core>();
        if (!core) throw MissingObjectError("no core component is registered");
        core->LuaCoreStart();
      },
      [self] {
        if (self) self->OnLoadAssetBundleError();
      });
}

void WebGLLoginMainSceneLoadingController::OnLoadAssetBundleError() {
  const Ref<WebGLLoginMainSceneLoadingController> self = RefTo(this);
  ShowErrorMessage("资源包加载失败！", "重试", [self] {
    // The retry goes back to the manager's start even when only the "lua" bundle failed, so the
    // whole chain runs again.
    if (self) self->InitABmanger();
  });
}

void WebGLLoginMainSceneLoadingController::ShowErrorMessage(const std::string& msg,
                                                            const std::string& btnMsg,
                                                            const Action& callBack) {
  const Ref<WebGLLoginLoadingController> screen = Screen();
  if (!screen) return;
  screen->ShowErrorMessage(msg.empty() ? "抱歉，刚刚网络开小差了，请点击重试按钮继续加载" : msg,
                           btnMsg, callBack);
}

void WebGLLoginMainSceneLoadingController::OnLoadComplete() {
  // With no callback bound, the unload is skipped as well.
  if (_callBack) DisposeTool::One()->ResourcesUnLoadAndGC(_callBack, true);
}
