/*
 * Keeps one handler on the web view's result event from OnCreate to OnDestroy. OpenUrl stores the
 * caller's callback and opens the page; the close result later comes back through
 * OnWebViewRetEvent, which runs that callback.
 */
#include "startup/account/kavo_farm_pelk_web_view_manager.h"

#include "core/services/farm_debugger.h"
#include "sdk/account/pelk_services.h"

using Nimbra::Pelk::PelkWebView;
using Nimbra::Pelk::PelkWebViewRet;

void KavoFarmPelkWebViewManager::OnCreate() {
  HOTFIX(OnCreate);
  const Ref<KavoFarmPelkWebViewManager> self = RefTo(this);
  webViewHandler = [self](Ref<PelkWebViewRet> record) { self->OnWebViewRetEvent(record); };
  PelkWebView::WebViewRetEvent.Add(webViewHandler);
}

void KavoFarmPelkWebViewManager::OnDestroy() {
  HOTFIX(OnDestroy);
  // Removal needs the handler that was added, so the field is cleared only afterwards.
  PelkWebView::WebViewRetEvent.Remove(webViewHandler);
  webViewHandler = nullptr;
}

void KavoFarmPelkWebViewManager::OpenUrl(const std::string& url, const Action& closeCallBack,
                                         int32_t screenType, bool isFullScreen, bool isUseURLEcode,
                                         const std::string& extraJson, bool isBrowser) {
  HOTFIX(OpenUrl, url, closeCallBack, screenType, isFullScreen, isUseURLEcode, extraJson,
         isBrowser);
  // Stored before the page opens, so a result raised during the call already finds this caller's
  // callback.
  _closeCallBack = closeCallBack;
  PelkWebView::OpenUrl(url, screenType, isFullScreen, isUseURLEcode, extraJson, isBrowser);
}

void KavoFarmPelkWebViewManager::OnWebViewRetEvent(Ref<PelkWebViewRet> record) {
  HOTFIX(OnWebViewRetEvent, record);
  if (record->MethodNameId != 411) return;
  FarmDebugger::Log("关闭了 Webview");
  if (_closeCallBack) _closeCallBack();
}
