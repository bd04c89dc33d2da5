/*
 * Carries one update request from its start text to its end report on behalf of the start screen.
 * StartLoading connects the manager's three callbacks to this step and then issues the request;
 * what the manager reports is passed to the start screen, which is looked up anew for each call.
 * BindCallback must run before the end report, because without a bound callback the chain stops at
 * the end text.
 */
#include "startup/login/login_update_steps.h"

#include "core/assets/dispose_tool.h"
#include "core/services/farm_debugger.h"
#include "core/services/module_manager.h"
#include "startup/login/login_loading_controller.h"

namespace {

Ref<LoginLoadingController> Screen() {
  return ModuleManager::One()->getModule<LoginLoadingController>();
}

}  // namespace

template <class T>
void LoginUpdateStep<T>::StartLoading() {
  ShowMessage(T::kStartText);
  // The callbacks keep a Ref and test it on each call, so a report that arrives after the step has
  // gone is dropped.
  const Ref<T> self = RefTo(static_cast<T*>(this));
  const Ref<KavoFarmPorvinManager> manager = KavoFarmPorvinManager::One();
  // Installed before the request, since a service that fails to start raises its retry alert
  // inside the request call, and an alert without a handler is lost.
  manager->InitUpdateCallBack(
      [self](const std::string& msg, float progressValue) {
        if (self) self->UpdateProgress(msg, progressValue);
      },
      [self](const std::string& msg, const std::string& confirmBtnMsg,
             const Action& confirmCallBack, const std::string& cancelBtnMsg,
             const Action& cancelCallBack) {
        if (self) {
          self->UpdateAlert(msg, confirmBtnMsg, confirmCallBack, cancelBtnMsg, cancelCallBack);
        }
      },
      [self] {
        if (self) self->UpdateEndCallBack();
      });
  T::Request(*manager);
}

template <class T>
void LoginUpdateStep<T>::BindCallback(const Action& callBack) {
  _callBack = callBack;
}

template <class T>
void LoginUpdateStep<T>::ShowMessage(const std::string& msg) {
  if (const Ref<LoginLoadingController> screen = Screen()) screen->ShowMessage(msg);
}

template <class T>
void LoginUpdateStep<T>::UpdateProgress(const std::string& msg, float progressValue) {
  if (const Ref<LoginLoadingController> screen = Screen()) {
    screen->ShowMessage(msg);
    screen->ChangeProgress(progressValue);
  }
}

template <class T>
void LoginUpdateStep<T>::UpdateAlert(const std::string& msg, const std::string& confirmBtnMsg,
                                     const Action& confirmCallBack, const std::string& cancelBtnMsg,
                                     const Action& cancelCallBack) {
  if (const Ref<LoginLoadingController> screen = Screen()) {
    screen->ShowUpdateAlertView(msg, confirmBtnMsg, confirmCallBack, cancelBtnMsg, cancelCallBack);
  }
}

template <class T>
void LoginUpdateStep<T>::UpdateEndCallBack() {
  FarmDebugger::Log("UpdateEndCallBack");
  ShowMessage(T::kEndText);
  if (!_callBack) return;
  // Detached first, so that a second end report of the same request finds nobody.
  KavoFarmPorvinManager::One()->RemoveUpdateCallBack();
  DisposeTool::One()->ResourcesUnLoadAndGC(_callBack, true);
}

// The members are defined in this source file, so a step type that is not instantiated here would
// fail to link.
template class LoginUpdateStep<LoginUpdateAppLoadingController>;
template class LoginUpdateStep<LoginFirstExtractAppLoadingController>;
template class LoginUpdateStep<LoginUpdateAssetsLoadingController>;
template class LoginUpdateStep<LoginAssetsResumeLoadingController>;
