#include "sdk/account/unified/pelk_web_view_service.h"

#include "sdk/account/pelk_services.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

using Sdk::PelkWebView;

namespace {
int32_t Screen(int32_t type) { return static_cast<int32_t>(DataConverter::ConvertToPelk(type)); }
}  // namespace

PelkWebViewService::PelkWebViewService() {
  // The handlers keep the service: it lives as long as the process.
  const Ref<PelkWebViewService> self = RefTo(this);
  PelkWebView::WebViewRetEvent.Add([self](Ref<Sdk::PelkWebViewRet> ret) {
    Forward<ZyqWebViewRet>(ret, "OnZyqWebViewRet json= ", self->WebViewRetEvents,
                           "No callback for ZyqWebViewRetEvent !");
  });
}

Ref<PelkWebViewService> PelkWebViewService::get_Instance() {
  static const Ref<PelkWebViewService> instance(new PelkWebViewService());
  return instance;
}

void PelkWebViewService::OpenUrl(const Text& url, int32_t screenType, bool fullScreenEnable,
                                 bool encryptEnable, bool systemBrowserEnable,
                                 const Text& extraJson) {
  // The account SDK takes the browser flag last, after the extra JSON.
  PelkWebView::OpenUrl(url, Screen(screenType), fullScreenEnable, encryptEnable, extraJson,
                       systemBrowserEnable);
}

Text PelkWebViewService::GetEncodeUrl(const Text& url) { return PelkWebView::GetEncodeUrl(url); }

void PelkWebViewService::CallJS(const Text& jsonJsParam) { PelkWebView::CallJS(jsonJsParam); }

void PelkWebViewService::OpenYeltCenter(const Text& gameName, const Text& actChannelId,
                                        const Text& zoneId, const Text& platformId,
                                        const Text& partitionId, const Text& roleId,
                                        int32_t screenType, const Text& extraJson) {
  PelkWebView::OpenYeltCenter(gameName, actChannelId, zoneId, platformId, partitionId, roleId,
                              Screen(screenType), extraJson);
}

void PelkWebViewService::OpenGameDataAuthCenter(const Text& url, int32_t screenType,
                                                bool isFullScreen, const Text& extraJson) {
  PelkWebView::OpenGameDataAuthCenter(url, Screen(screenType), isFullScreen, extraJson);
}

void PelkWebViewService::Close() { PelkWebView::Close(); }

void PelkWebViewService::OpenDeleteAccountUrl(const Text& url, int32_t screenType,
                                              bool isFullScreen, const Text& extraJson) {
  PelkWebView::OpenDeleteAccountUrl(url, Screen(screenType), isFullScreen, extraJson);
}

}  // namespace Zyq::Pelk
