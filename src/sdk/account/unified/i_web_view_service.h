/*
 * Declares the interface for opening pages, calling into their script and closing them, with one
 * event list that carries ZyqWebViewRet records back. The opening methods return nothing, so a
 * handler should be added before a page is opened.
 */
#pragma once

#include <cstdint>

#include "reflect/object.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The channel-neutral web-view service. Screen types number landscape 2 and portrait 3; any
/// other value is automatic.
namespace Zyq {

class IWebViewService : public Object {
 public:
  virtual void add_WebViewRetEvents(const OnResult<ZyqWebViewRet>& handler) = 0;
  virtual void remove_WebViewRetEvents(const OnResult<ZyqWebViewRet>& handler) = 0;

  // The screen type is a plain integer: 2 asks for landscape, 3 for portrait, and 0 or 7 both mean
  // automatic.
  virtual void OpenUrl(const Text& url, int32_t screenType, bool fullScreenEnable,
                       bool encryptEnable, bool systemBrowserEnable, const Text& extraJson) = 0;
  // The result is a Text, which can be absent, so check it before reading through it.
  virtual Text GetEncodeUrl(const Text& url) = 0;
  virtual void CallJS(const Text& jsonJsParam) = 0;
  virtual void OpenYeltCenter(const Text& gameName, const Text& actChannelId, const Text& zoneId,
                              const Text& platformId, const Text& partitionId, const Text& roleId,
                              int32_t screenType, const Text& extraJson) = 0;
  virtual void OpenGameDataAuthCenter(const Text& url, int32_t screenType, bool isFullScreen,
                                      const Text& extraJson) = 0;
  virtual void Close() = 0;
  virtual void OpenDeleteAccountUrl(const Text& url, int32_t screenType, bool isFullScreen,
                                    const Text& extraJson) = 0;
};

}  // namespace Zyq
