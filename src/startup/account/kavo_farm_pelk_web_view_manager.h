#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"
#include "sdk/account/pelk_results.h"

/// Opens pages in the account SDK's web view and calls the last caller's close callback whenever
/// a web view closes. A scene singleton made on first use; main thread.
class HOTFIXABLE KavoFarmPelkWebViewManager
    : public RuvuZuve::MonoSingleton<KavoFarmPelkWebViewManager> {
 public:
  KavoFarmPelkWebViewManager() = default;

  void OnCreate() override;
  void OnDestroy() override;

  /// Replaces any close callback stored before; none is fine.
  void OpenUrl(const std::string& url, const Action& closeCallBack, int32_t screenType,
               bool isFullScreen, bool isUseURLEcode, const std::string& extraJson, bool isBrowser);
  void OnWebViewRetEvent(Ref<Nimbra::Pelk::PelkWebViewRet> record);

 private:
  Action _closeCallBack;
  HOST_ONLY Callback<void(Ref<Nimbra::Pelk::PelkWebViewRet>)> webViewHandler;
};
