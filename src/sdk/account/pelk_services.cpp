#include "sdk/account/pelk_services.h"

#include "base/json.h"
#include "base/strings.h"
#include "engine/log.h"

namespace Nimbra::Pelk {
namespace {

// A screen type by its name, or its number when it has none.
std::string ScreenType(int32_t type) {
  switch (static_cast<PelkWebViewOrientation>(type)) {
    case PelkWebViewOrientation::Auto:
      return "Auto";
    case PelkWebViewOrientation::Portrait:
      return "Portrait";
    case PelkWebViewOrientation::Landscape:
      return "Landscape";
  }
  return std::to_string(type);
}

std::string MapJson(const TextMap& map) {
  Json json = Json::object();
  for (const auto& [key, value] : map) json[key] = value;
  return WriteJson(json);
}

void Request(const char* operation, auto&& body) { GuardedWith(RulePrefix(operation), body); }

}  // namespace

void PelkWebView::OpenUrl(const Text& url, int32_t screenType, bool isFullScreen,
                          bool isUseURLEcode, const Text& extraJson, bool isBrowser) {
  Request("OpenUrl", [&] {
    PelkLog::Log("OpenUrl url=" + Str(url) + " screenType=" + ScreenType(screenType) +
                 " isFullScreen=" + Str(isFullScreen) + " isUseURLEcode=" + Str(isUseURLEcode) +
                 " extraJson=" + Str(extraJson) + " isBrowser=" + Str(isBrowser));
    PELK_ADAPTER(openUrlAdapter)(Arg(url), screenType, Arg(isFullScreen), Arg(isUseURLEcode),
                                 Arg(extraJson), Arg(isBrowser));
  });
}

void PelkWebView::OpenYeltCenter(const Text& gameName, const Text& actChannelId, const Text& zoneId,
                                 const Text& platformId, const Text& partitionId,
                                 const Text& roleId, int32_t screenType, const Text& extraJson) {
  Request("OpenYeltCenter", [&] {
    PelkLog::Log("OpenYeltCenter gameName=" + Str(gameName) + " actChannelId=" + Str(actChannelId) +
                 " zoneId=" + Str(zoneId) + " platformId=" + Str(platformId) +
                 " roleId=" + Str(roleId) + " screenType=" + ScreenType(screenType) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(openYeltCenterAdapter)(Arg(gameName), Arg(actChannelId), Arg(zoneId),
                                        Arg(platformId), Arg(partitionId), Arg(roleId), screenType,
                                        Arg(extraJson));
  });
}

void PelkWebView::OpenGameDataAuthCenter(const Text& url, int32_t screenType, bool isFullScreen,
                                         const Text& extraJson) {
  Request("OpenGameDataAuthCenter", [&] {
    PelkLog::Log("OpenGameDataAuthCenter url=" + Str(url) +
                 " screenType=" + ScreenType(screenType) + " isFullScreen=" + Str(isFullScreen) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(openGameDataAuthCenterAdapter)(Arg(url), screenType, Arg(isFullScreen),
                                                Arg(extraJson));
  });
}

void PelkWebView::OpenDeleteAccountUrl(const Text& url, int32_t screenType, bool isFullScreen,
                                       const Text& extraJson) {
  Request("OpenDeleteAccountUrl", [&] {
    PelkLog::Log("OpenDeleteAccountUrl url=" + Str(url) + " screenType=" + ScreenType(screenType) +
                 " isFullScreen=" + Str(isFullScreen) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(openDeleteAccountUrlAdapter)(Arg(url), screenType, Arg(isFullScreen),
                                              Arg(extraJson));
  });
}

Text PelkWebView::GetEncodeUrl(const Text& url) {
  return GuardedWith(RulePrefix("GetEncodeUrl"), Text(), [&] {
    PelkLog::Log("GetEncodeUrl url=" + Str(url));
    return TakeText(PELK_ADAPTER(getEncodeUrlAdapter)(Arg(url)));
  });
}

void PelkWebView::CallJS(const Text& jsonJsParam) {
  Request("CallJS", [&] {
    PelkLog::Log("CallJS jsonJsParam=" + Str(jsonJsParam));
    PELK_ADAPTER(callJSAdapter)(Arg(jsonJsParam));
  });
}

void PelkWebView::Close() {
  Request("Close", [&] {
    PelkLog::Log("Close");
    PELK_ADAPTER(closeAdapter)();
  });
}

void PelkWebView::OnWebViewRet(const Text& json) {
  Deliver(json, "OnWebViewRet  json= ", WebViewRetEvent, "No callback for WebViewRetEvent !");
}

bool PelkTools::IsAppInstalled(const Text& channel, const Text& extra) {
  return GuardedWith(RulePrefix("IsAppInstalled"), false, [&] {
    PelkLog::Log("IsAppInstalled channel=" + Str(channel));
    return PELK_ADAPTER(isAppInstalledAdapter)(Arg(channel), Arg(extra)) != 0;
  });
}

void PelkTools::OpenDeepLink(const Text& link) {
  Request("OpenDeepLink", [&] {
    PelkLog::Log("OpenDeepLink link=" + Str(link));
    PELK_ADAPTER(openDeepLinkAdapter)(Arg(link));
  });
}

bool PelkTools::ConvertShortUrl(const Text& url, const Text& typeMark) {
  return GuardedWith(RulePrefix("ConvertShortUrl"), false, [&] {
    PelkLog::Log("ConvertShortUrl url=" + Str(url) + " typeMark=" + Str(typeMark));
    return PELK_ADAPTER(convertShortUrlAdapter)(Arg(url), Arg(typeMark)) != 0;
  });
}

bool PelkTools::GetFreeFlowInfo(const Text& key, const Text& extra) {
  return GuardedWith("getFreeFlowInfo with unknown error = \n", false, [&] {
    PelkLog::Log("getFreeFlowInfo key=" + Str(key));
    return PELK_ADAPTER(getFreeFlowInfoAdapter)(Arg(key), Arg(extra)) != 0;
  });
}

void PelkTools::OpenMorvidWebView(const Text& jsonStr) {
  Request("OpenMorvidWebView", [&] {
    PelkLog::Log("OpenMorvidWebView");
    PELK_ADAPTER(openMorvidWebViewAdapter)(Arg(jsonStr));
  });
}

void PelkTools::ReportMorvid(const Text& serialNumber) {
  Request("ReportMorvid", [&] {
    PelkLog::Log("ReportMorvid");
    PELK_ADAPTER(reportMorvidAdapter)(Arg(serialNumber));
  });
}

void PelkTools::ShowRatingAlert() {
  Request("ShowRatingAlert", [&] {
    PelkLog::Log("ShowRatingAlert");
    PELK_ADAPTER(showRatingAlertAdapter)();
  });
}

std::string PelkTools::GetConfigChannel() {
  return GuardedWith(RulePrefix("GetConfigChannel"), std::string(), [&] {
    const std::string channel = Str(TakeText(PELK_ADAPTER(getConfigChannelAdapter)()));
    PelkLog::Log("GetConfigChannel =" + channel);
    return channel;
  });
}

bool PelkTools::UpdateConfig(const TextMap& configsDic) {
  return GuardedWith(RulePrefix("UpdateConfig"), false, [&] {
    const std::string json = MapJson(configsDic);
    PelkLog::Log("UpdateConfig config = " + json);
    return PELK_ADAPTER(updateConfigAdapter)(json.c_str()) != 0;
  });
}

void PelkTools::SetLanguage(const Text& lang) {
  GuardedWith("Set language with unknown error = \n", [&] {
    PelkLog::Log("Set language, lang = " + Str(lang));
    PELK_ADAPTER(setLanguageAdapter)(Arg(lang));
  });
}

void PelkTools::SetRegion(const Text& country, const Text& province, const Text& city) {
  GuardedWith("Set region with unknown error = \n", [&] {
    PelkLog::Log("Set region, country = " + Str(country) + ", province = " + Str(province) +
                 ", city = " + Str(city));
    PELK_ADAPTER(setRegionAdapter)(Arg(country), Arg(province), Arg(city));
  });
}

namespace {

std::string TypeName(const std::string&) { return "String"; }
std::string TypeName(bool) { return "Boolean"; }
std::string TypeName(int32_t) { return "Int32"; }
std::string TextOf(const std::string& value) { return value; }
std::string TextOf(bool value) { return Str(value); }
std::string TextOf(int32_t value) { return std::to_string(value); }

}  // namespace

template <class T>
T PelkTools::GetConfig(const std::string& key, const T& defValue) {
  Engine::Log::Info("GetConfig key=" + key + " defValue=" + TextOf(defValue) +
                    " typeof(T)=" + TypeName(defValue));
  const std::string value = Str(TakeText(PELK_ADAPTER(getConfigAdapter)(key.c_str())));
  Engine::Log::Info("GetConfig string val=" + value);
  if (value.empty()) return defValue;
  if constexpr (std::is_same_v<T, bool>) {
    return value == "1";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else {
    return Strings::Parse<T>(value);
  }
}

template bool PelkTools::GetConfig<bool>(const std::string&, const bool&);
template std::string PelkTools::GetConfig<std::string>(const std::string&, const std::string&);
template int32_t PelkTools::GetConfig<int32_t>(const std::string&, const int32_t&);

std::string PelkTools::GetConfigText(const std::string& key, const std::string& defValue) {
  return GetConfig<std::string>(key, defValue);
}

bool PelkTools::GetConfigBool(const std::string& key, bool defValue) {
  return GetConfig<bool>(key, defValue);
}

void PelkTools::OnToolsRet(const Text& json) {
  Deliver(json, "OnToolsRet  json= ", ToolsRetEvent, "No callback for OnToolsRet !");
}

void PelkTools::OnToolsFreeFlowRet(const Text& json) {
  Deliver(json, "OnToolsFreeFlowRet  json= ", ToolsFreeFlowRetEvent,
          "No callback for OnToolsFreeFlowRet !");
}

bool PelkReport::Init(const Text& channel) {
  return GuardedWith(RulePrefix("Init"), false, [&] {
    PelkLog::Log("Init channel=" + Str(channel));
    return PELK_ADAPTER(reportInitAdapter)(Arg(channel)) != 0;
  });
}

void PelkReport::ReportEvent(const Text& eventName, const TextMap& paramsDic,
                             const Text& spChannels, bool isRealTime) {
  Request("ReportEvent", [&] {
    const std::string json = MapJson(paramsDic);
    PelkLog::Log("ReportEvent eventName=" + Str(eventName) + " paramsJson=" + json +
                 " spChannels=" + Str(spChannels) + " isRealTime=" + Str(isRealTime));
    PELK_ADAPTER(reportEventAdapter)(Arg(eventName), json.c_str(), Arg(spChannels),
                                     Arg(isRealTime));
  });
}

void PelkReport::SetPushToken(const Text& pushToken) {
  Request("SetPushToken", [&] {
    PelkLog::Log("SetPushToken pushToken=" + Str(pushToken));
    PELK_ADAPTER(reportSetPushTokenAdapter)(Arg(pushToken));
  });
}

std::string PelkReport::GetInstanceID(const Text& channel) {
  return GuardedWith(RulePrefix("GetInstanceID"), std::string(), [&] {
    PelkLog::Log("GetInstanceID channel = " + Str(channel));
    return Str(TakeText(PELK_ADAPTER(getInstanceIDAdapter)(Arg(channel))));
  });
}

void PelkReport::EnablePluginReport(const Text& channels, bool enable) {
  Request("EnablePluginReport", [&] {
    PelkLog::Log("Enable channel report with channels: " + Str(channels) +
                 " enable: " + Str(enable));
    PELK_ADAPTER(enablePluginReportAdapter)(Arg(channels), Arg(enable));
  });
}

void PelkSensitive::SetCouldCollectSensitiveInfo(bool couldCollect) {
  Request("SetCouldCollectSensitiveInfo", [&] {
    PelkLog::Log("Set could collect sensitive info = " + Str(couldCollect));
    PELK_ADAPTER(setCouldCollectSensitiveInfoAdapter)(Arg(couldCollect));
  });
}

void PelkSensitive::SetSensitiveInfo(const Text& jsonInfo) {
  Request("SetSensitiveInfo", [&] {
    PelkLog::Log("Set sensitive info = " + Str(jsonInfo));
    PELK_ADAPTER(setSensitiveInfoAdapter)(Arg(jsonInfo));
  });
}

void PelkSensitive::SetCollectSensitiveInfo(const Text& jsonInfo) {
  Request("SetCollectSensitiveInfo", [&] {
    PelkLog::Log("Set could collect sensitive info single switch = " + Str(jsonInfo));
    PELK_ADAPTER(setCollectSensitiveInfoAdapter)(Arg(jsonInfo));
  });
}

std::string PelkExtend::Invoke(const Text& channel, const Text& extendMethodName,
                               const Text& paramsJson) {
  return GuardedWith("PelkExtend Invoke with unknown error = \n", std::string(), [&] {
    PelkLog::Log("Extend Invoke channel=" + Str(channel) +
                 " extendMethodName=" + Str(extendMethodName) + " paramsJson=" + Str(paramsJson));
    return Str(TakeText(
        PELK_ADAPTER(extendInvokeAdapter)(Arg(channel), Arg(extendMethodName), Arg(paramsJson))));
  });
}

void PelkExtend::OnExtendRet(const Text& json) {
  Deliver(json, "OnExtendRet json= ", ExtendRetEvent, "No callback for ExtendRetEvent !");
}

}  // namespace Nimbra::Pelk
