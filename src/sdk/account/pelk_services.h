#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "base/ordered_map.h"
#include "sdk/account/pelk_guard.h"
#include "sdk/account/pelk_service_records.h"

/// The account SDK's services around the account: the web view, tools (installed apps, links,
/// configuration, language and region), event reports, the sensitive-information switches and
/// calls into a channel's extensions. Each operation logs its arguments and calls one adapter
/// entry inside the binding's failure guard. Web-view script calls and short-link results reach
/// their events on the library's thread; every other result on the main thread.
namespace Nimbra::Pelk {

using TextMap = OrderedMap<std::string, std::string>;

enum class PelkWebViewOrientation : int32_t { Auto = 1, Portrait = 2, Landscape = 3 };

class PelkWebView {
 public:
  inline static Event<void(Ref<PelkWebViewRet>)> WebViewRetEvent;

  static void OpenUrl(const Text& url, int32_t screenType, bool isFullScreen, bool isUseURLEcode,
                      const Text& extraJson, bool isBrowser);
  static void OpenYeltCenter(const Text& gameName, const Text& actChannelId, const Text& zoneId,
                             const Text& platformId, const Text& partitionId, const Text& roleId,
                             int32_t screenType, const Text& extraJson);
  static void OpenGameDataAuthCenter(const Text& url, int32_t screenType, bool isFullScreen,
                                     const Text& extraJson);
  static void OpenDeleteAccountUrl(const Text& url, int32_t screenType, bool isFullScreen,
                                   const Text& extraJson);
  static Text GetEncodeUrl(const Text& url);
  static void CallJS(const Text& jsonJsParam);
  static void Close();

  static void OnWebViewRet(const Text& json);
};

class PelkTools {
 public:
  inline static Event<void(Ref<PelkToolsRet>)> ToolsRetEvent;
  inline static Event<void(Ref<PelkToolsFreeFlowRet>)> ToolsFreeFlowRetEvent;

  static bool IsAppInstalled(const Text& channel, const Text& extra);
  static void OpenDeepLink(const Text& link);
  static bool ConvertShortUrl(const Text& url, const Text& typeMark);
  static bool GetFreeFlowInfo(const Text& key, const Text& extra);
  static void OpenMorvidWebView(const Text& jsonStr);
  static void ReportMorvid(const Text& serialNumber);
  static void ShowRatingAlert();
  static std::string GetConfigChannel();
  static bool UpdateConfig(const TextMap& configsDic);
  static void SetLanguage(const Text& lang);
  static void SetRegion(const Text& country, const Text& province, const Text& city);

  /// A configuration value of the SDK: the default when it is not set; for a boolean, true
  /// exactly for "1".
  template <class T>
  HOST_ONLY static T GetConfig(const std::string& key, const T& defValue);
  /// The same for scripts.
  static std::string GetConfigText(const std::string& key, const std::string& defValue);
  static bool GetConfigBool(const std::string& key, bool defValue);

  static void OnToolsRet(const Text& json);
  static void OnToolsFreeFlowRet(const Text& json);
};

class PelkReport {
 public:
  static bool Init(const Text& channel);
  static void ReportEvent(const Text& eventName, const TextMap& paramsDic, const Text& spChannels,
                          bool isRealTime);
  static void SetPushToken(const Text& pushToken);
  /// Deprecated: 此接口已废弃，请使用 Extend 模块调用 PelkFirebase 的 getInstanceIDAsync 接口获取
  /// instanceID.
  static std::string GetInstanceID(const Text& channel);
  static void EnablePluginReport(const Text& channels, bool enable);
};

class PelkSensitive {
 public:
  static void SetCouldCollectSensitiveInfo(bool couldCollect);
  static void SetSensitiveInfo(const Text& jsonInfo);
  static void SetCollectSensitiveInfo(const Text& jsonInfo);
};

class PelkExtend {
 public:
  inline static Event<void(Ref<PelkExtendRet>)> ExtendRetEvent;

  static std::string Invoke(const Text& channel, const Text& extendMethodName,
                            const Text& paramsJson);

  static void OnExtendRet(const Text& json);
};

}  // namespace Nimbra::Pelk
