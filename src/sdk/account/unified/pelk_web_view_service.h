#pragma once

#include <cstdint>

#include "sdk/account/unified/i_web_view_service.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified web-view service over the account SDK's web view. Screen types number landscape 2
/// and portrait 3; anything else is automatic. Script calls from the page arrive on the native
/// library's thread. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkWebViewService : public IWebViewService {
 public:
  static Ref<PelkWebViewService> get_Instance();

  OnResultHandler<ZyqWebViewRet> WebViewRetEvents;

  void add_WebViewRetEvents(const OnResult<ZyqWebViewRet>& handler) override {
    WebViewRetEvents.Add(handler);
  }
  void remove_WebViewRetEvents(const OnResult<ZyqWebViewRet>& handler) override {
    WebViewRetEvents.Remove(handler);
  }

  void OpenUrl(const Text& url, int32_t screenType, bool fullScreenEnable, bool encryptEnable,
               bool systemBrowserEnable, const Text& extraJson) override;
  Text GetEncodeUrl(const Text& url) override;
  void CallJS(const Text& jsonJsParam) override;
  void OpenYeltCenter(const Text& gameName, const Text& actChannelId, const Text& zoneId,
                      const Text& platformId, const Text& partitionId, const Text& roleId,
                      int32_t screenType, const Text& extraJson) override;
  void OpenGameDataAuthCenter(const Text& url, int32_t screenType, bool isFullScreen,
                              const Text& extraJson) override;
  void Close() override;
  void OpenDeleteAccountUrl(const Text& url, int32_t screenType, bool isFullScreen,
                            const Text& extraJson) override;

 private:
  /// Subscribes the handlers to the account SDK's events.
  PelkWebViewService();
};

}  // namespace Zyq::Pelk
