#pragma once

#include <cstdint>

#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified web-view service over the account SDK's web view. Screen types number landscape 2
/// and portrait 3; anything else is automatic. Script calls from the page arrive on the native
/// library's thread. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkWebViewService : public Object {
 public:
  static Ref<PelkWebViewService> get_Instance();

  OnResultHandler<ZyqWebViewRet> WebViewRetEvents;

  void OpenUrl(const Text& url, int32_t screenType, bool fullScreenEnable, bool encryptEnable,
               bool systemBrowserEnable, const Text& extraJson);
  Text GetEncodeUrl(const Text& url);
  void CallJS(const Text& jsonJsParam);
  void OpenYeltCenter(const Text& gameName, const Text& actChannelId, const Text& zoneId,
                      const Text& platformId, const Text& partitionId, const Text& roleId,
                      int32_t screenType, const Text& extraJson);
  void OpenGameDataAuthCenter(const Text& url, int32_t screenType, bool isFullScreen,
                              const Text& extraJson);
  void Close();
  void OpenDeleteAccountUrl(const Text& url, int32_t screenType, bool isFullScreen,
                            const Text& extraJson);
};

}  // namespace Zyq::Pelk
