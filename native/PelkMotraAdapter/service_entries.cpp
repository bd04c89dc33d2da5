// Friends, shares, notices and reports go to the development server's account host; a web page
// goes to the system's browser when there is one; configuration, language, region and the
// switches are kept for the run. What has no counterpart on this machine answers at once with
// code 7 (not supported) under its method id.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <tuple>

#include "PelkMotraAdapter/adapter_state.h"
#include "PelkMotraAdapter/game_agent_entries.h"
#include "PelkMotraAdapter/pelk_motra_adapter_entries.h"
#include "base/files.h"
#include "base/json.h"

namespace {

constexpr int32_t kSuccess = 0;
constexpr int32_t kNetworkError = 4;
constexpr int32_t kNotSupport = 7;
constexpr int32_t kNeedLogin = 10;
constexpr int32_t kInvalidArgument = 11;

struct Switches {
  std::mutex mutex;
  std::string language;
  std::string country, province, city;
  std::string pushToken;
  bool pluginReport = true;
  bool sensitiveInfo = false;
  std::string sensitiveJson;
  std::string collectJson;
  bool crashReport = true;
  std::string userId;
  Json userValues = Json::object();
  std::string crashExtraData;
  std::string crashExtraMessage;
};

// Never destroyed: the result thread may still answer a crash callback while the process exits.
Switches& TheSwitches() {
  static Switches& switches = *new Switches;
  return switches;
}

template <class F>
auto Locked(F&& use) {
  Switches& switches = TheSwitches();
  const std::lock_guard lock(switches.mutex);
  return use(switches);
}

std::atomic<int> requestCount = 0;

// Sends a request that needs the player: the result of `id` from the server's answer, with the
// answer's members added to the base ones.
void SignedInRequest(int32_t id, std::string path, Json body) {
  Adapter::Post([id, path = std::move(path), body = std::move(body)]() mutable {
    const auto session = Adapter::SignedInSession();
    if (!session) {
      return std::make_pair(id, WriteJson(Adapter::Result(id, kNeedLogin, "not signed in")));
    }
    body["openid"] = session->value("openid", "");
    body["token"] = session->value("token", "");
    const auto answer = Adapter::Call(path, body);
    if (!answer) {
      return std::make_pair(
          id, WriteJson(Adapter::Result(id, kNetworkError, "the account server did not answer")));
    }
    Json result = Adapter::Result(id, answer->value("retCode", kSuccess),
                                  answer->value("retMsg", std::string("success")));
    for (const auto& [key, value] : answer->items()) {
      if (key != "retCode" && key != "retMsg") result[key] = value;
    }
    return std::make_pair(id, WriteJson(result));
  });
}

Json ParsedOrText(const std::string& text) {
  try {
    return ParseJson(text);
  } catch (const std::exception&) {
    return text;
  }
}

// The system's browser, when this machine has a display and an opener.
std::string FindBrowser() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return "";
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = folders.find(':', start);
    const std::string folder =
        folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = folder + "/xdg-open";
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

}  // namespace

NATIVE_ENTRY void shareAdapter(const char* infoJson, const char* channel) {
  SignedInRequest(211, "/pelk/share",
                  {{"kind", "share"},
                   {"info", ParsedOrText(Adapter::Text(infoJson))},
                   {"channel", Adapter::Text(channel)}});
}

NATIVE_ENTRY void sendMessageAdapter(const char* infoJson, const char* channel) {
  SignedInRequest(212, "/pelk/share",
                  {{"kind", "message"},
                   {"info", ParsedOrText(Adapter::Text(infoJson))},
                   {"channel", Adapter::Text(channel)}});
}

NATIVE_ENTRY void addFriendAdapter(const char* infoJson, const char* channel) {
  SignedInRequest(214, "/pelk/share",
                  {{"kind", "friend"},
                   {"info", ParsedOrText(Adapter::Text(infoJson))},
                   {"channel", Adapter::Text(channel)}});
}

NATIVE_ENTRY void queryFriendsAdapter(int32_t page, int32_t count, int32_t isInGame,
                                      const char* channel, const char* subChannel,
                                      const char* extraJson) {
  SignedInRequest(213, "/pelk/friends",
                  {{"page", page},
                   {"count", count},
                   {"isInGame", isInGame != 0},
                   {"channel", Adapter::Text(channel)},
                   {"subChannel", Adapter::Text(subChannel)},
                   {"extraJson", Adapter::Text(extraJson)}});
}

NATIVE_ENTRY char* loadNoticeDataAdapter(const char* noticeGroup, const char* language,
                                         int32_t region, const char* partition,
                                         const char* extraJson) {
  const std::string requestId =
      std::to_string(std::time(nullptr)) + "-" + std::to_string(requestCount.fetch_add(1) + 1);
  Adapter::Post([=, group = Adapter::Text(noticeGroup), lang = Adapter::Text(language),
                 part = Adapter::Text(partition), extra = Adapter::Text(extraJson)] {
    const auto answer = Adapter::Call("/pelk/notices", {{"noticeGroup", group},
                                                        {"language", lang},
                                                        {"region", region},
                                                        {"partition", part},
                                                        {"extraJson", extra}});
    Json result = answer ? Adapter::Result(611, kSuccess, "success")
                         : Adapter::Result(611, kNetworkError, "the account server did not answer");
    if (answer && answer->contains("notice_list")) result["notice_list"] = (*answer)["notice_list"];
    result["reqID"] = requestId;
    return std::make_pair(611, WriteJson(result));
  });
  return Adapter::Copy(requestId);
}

// The page goes to the system's browser, started without a shell; its close result follows when
// the browser lets go of it. Only http and https addresses are opened.
NATIVE_ENTRY void openUrlAdapter(const char* url, int32_t, int32_t, int32_t, const char*, int32_t) {
  const std::string address = Adapter::Text(url);
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    Adapter::Deliver(411, Adapter::Result(411, kInvalidArgument, "only http and https pages open"));
    return;
  }
  const std::string browser = FindBrowser();
  if (browser.empty()) {
    Adapter::Deliver(411, Adapter::Result(411, kNotSupport, "there is no browser here"));
    return;
  }
  Adapter::Post([browser, address] {
    pid_t child = 0;
    char* const arguments[] = {const_cast<char*>(browser.c_str()),
                               const_cast<char*>(address.c_str()), nullptr};
    if (posix_spawn(&child, browser.c_str(), nullptr, nullptr, arguments, environ) != 0) {
      return std::make_pair(
          411, WriteJson(Adapter::Result(411, kNotSupport, "the browser did not start")));
    }
    int status = 0;
    waitpid(child, &status, 0);
    Json result =
        Adapter::Result(411, WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kSuccess : kNotSupport,
                        "the page was closed");
    result["msgType"] = 0;
    return std::make_pair(411, WriteJson(result));
  });
}

// The system's browser cannot be closed from here.
NATIVE_ENTRY void closeAdapter() {
  Adapter::Deliver(411, Adapter::Result(411, kNotSupport, "the browser closes by itself"));
}

NATIVE_ENTRY char* getEncodeUrlAdapter(const char* url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : Adapter::Text(url)) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return Adapter::Copy(encoded);
}

// No other application is installed on this machine.
NATIVE_ENTRY int32_t isAppInstalledAdapter(const char*, const char*) { return 0; }

NATIVE_ENTRY char* getConfigAdapter(const char* key) {
  return Adapter::Copy(Adapter::Config(Adapter::Text(key)));
}

NATIVE_ENTRY char* getConfigChannelAdapter() {
  return Adapter::Copy(Adapter::Config("CONFIG_CHANNEL"));
}

NATIVE_ENTRY int32_t updateConfigAdapter(const char* configJson) {
  return Adapter::UpdateConfig(Adapter::Text(configJson)) ? 1 : 0;
}

NATIVE_ENTRY void setLanguageAdapter(const char* lang) {
  Locked([&](Switches& s) { return s.language = Adapter::Text(lang); });
}

NATIVE_ENTRY void setRegionAdapter(const char* country, const char* province, const char* city) {
  Locked([&](Switches& s) {
    s.country = Adapter::Text(country);
    s.province = Adapter::Text(province);
    return s.city = Adapter::Text(city);
  });
}

NATIVE_ENTRY int32_t reportInitAdapter(const char*) { return 1; }

NATIVE_ENTRY void reportEventAdapter(const char* eventName, const char* paramsJson,
                                     const char* spChannels, int32_t isRealTime) {
  if (!Locked([](Switches& s) { return s.pluginReport; })) return;
  Json body = {{"event", Adapter::Text(eventName)},
               {"params", ParsedOrText(Adapter::Text(paramsJson))},
               {"spChannels", Adapter::Text(spChannels)},
               {"realTime", isRealTime != 0}};
  Adapter::Post([body] {
    Adapter::Call("/pelk/report", body);
    return std::optional<std::pair<int32_t, std::string>>();
  });
}

NATIVE_ENTRY void reportSetPushTokenAdapter(const char* pushToken) {
  Locked([&](Switches& s) { return s.pushToken = Adapter::Text(pushToken); });
}

NATIVE_ENTRY void enablePluginReportAdapter(const char*, int32_t enable) {
  Locked([&](Switches& s) { return s.pluginReport = enable != 0; });
}

NATIVE_ENTRY void setCouldCollectSensitiveInfoAdapter(int32_t couldCollect) {
  Locked([&](Switches& s) { return s.sensitiveInfo = couldCollect != 0; });
}

NATIVE_ENTRY void setSensitiveInfoAdapter(const char* jsonInfo) {
  Locked([&](Switches& s) { return s.sensitiveJson = Adapter::Text(jsonInfo); });
}

NATIVE_ENTRY void setCollectSensitiveInfoAdapter(const char* jsonInfo) {
  Locked([&](Switches& s) { return s.collectJson = Adapter::Text(jsonInfo); });
}

// Crash reports are written below the data folder, with the user's id and values and the extra
// data that the client's crash callbacks gave.
namespace {

void WriteCrashFile(const std::string& kind, Json report) {
  const std::string folder = Adapter::SessionFolder();
  if (folder.empty() || !Locked([](Switches& s) { return s.crashReport; })) return;
  Locked([&](Switches& s) {
    report["userId"] = s.userId;
    report["userValues"] = s.userValues;
    report["extraData"] = s.crashExtraData;
    report["extraMessage"] = s.crashExtraMessage;
    return 0;
  });
  report["time"] = std::time(nullptr);
  try {
    Files::WriteAtomically(folder + "/crash/" + kind + "-" + std::to_string(std::time(nullptr)) +
                               "-" + std::to_string(requestCount.fetch_add(1) + 1) + ".json",
                           WriteJson(report), Files::Access::OwnerOnly);
  } catch (const std::exception& failure) {
    Adapter::Log(1, failure.what());
  }
}

}  // namespace

NATIVE_ENTRY void setUserIdAdapter(const char* userId) {
  Locked([&](Switches& s) { return s.userId = Adapter::Text(userId); });
}

NATIVE_ENTRY void setUserValueAdapter(const char* key, const char* value) {
  Locked([&](Switches& s) {
    s.userValues[Adapter::Text(key)] = Adapter::Text(value);
    return 0;
  });
}

NATIVE_ENTRY void logInfoAdapter(int32_t level, const char* tag, const char* log) {
  Adapter::Log(level >= 3 ? 2 : 0, Adapter::Text(tag) + ": " + Adapter::Text(log));
}

NATIVE_ENTRY void reportExceptionAdapter(int32_t type, const char* exceptionName,
                                         const char* exceptionMsg, const char* exceptionStack,
                                         const char* extInfoJson) {
  WriteCrashFile("exception", {{"type", type},
                               {"name", Adapter::Text(exceptionName)},
                               {"message", Adapter::Text(exceptionMsg)},
                               {"stack", Adapter::Text(exceptionStack)},
                               {"extInfo", ParsedOrText(Adapter::Text(extInfoJson))}});
}

NATIVE_ENTRY void closeCrashReportAdapter() {
  Locked([](Switches& s) { return s.crashReport = false; });
}

// Asks the client for the extra data of crash reports, through the crash callbacks, and keeps
// its answers for the reports written afterwards.
NATIVE_ENTRY void motraCrashCallback() {
  for (const int32_t id : {1011, 1012}) {
    Adapter::Post([id] {
      std::string answer =
          Adapter::Ask(id, WriteJson(Adapter::Result(id, kSuccess, "crash extra")));
      Locked([&](Switches& s) {
        (id == 1011 ? s.crashExtraData : s.crashExtraMessage) = std::move(answer);
        return 0;
      });
      return std::optional<std::pair<int32_t, std::string>>();
    });
  }
}

NATIVE_ENTRY void GameAgent_callStatic(const char* method, const char* argumentsJson) {
  const std::string name = Adapter::Text(method);
  const Json arguments = ParsedOrText(Adapter::Text(argumentsJson));
  if (name == "postException") {
    WriteCrashFile("agent", {{"arguments", arguments}});
  } else if (name == "setUserId" && arguments.is_array() && !arguments.empty() &&
             arguments[0].is_string()) {
    Locked([&](Switches& s) { return s.userId = arguments[0].get<std::string>(); });
  } else if (name == "putUserData" && arguments.is_array() && arguments.size() == 2) {
    Locked([&](Switches& s) {
      s.userValues[arguments[0].is_string() ? arguments[0].get<std::string>()
                                            : arguments[0].dump()] = arguments[1];
      return 0;
    });
  }
}

// The entries that this machine has no counterpart for.
namespace {

template <class R, class... A>
R Unsupported(int32_t methodId, const char* name, const A&...) {
  Adapter::Log(0, std::string(name) + " is not supported here");
  if (methodId != 0)
    Adapter::Deliver(methodId, Adapter::Result(methodId, kNotSupport, "not support"));
  if constexpr (std::is_same_v<R, char*>) {
    return Adapter::Copy("");
  } else if constexpr (!std::is_void_v<R>) {
    return 0;
  }
}

}  // namespace

#define PELK_STUB_REAL(result, name, id, parameters, arguments)
#define PELK_STUB_STUB(result, name, id, parameters, arguments)                          \
  NATIVE_ENTRY result name parameters {                                                  \
    return std::apply(                                                                   \
        [](const auto&... values) { return Unsupported<result>(id, #name, values...); }, \
        std::make_tuple arguments);                                                      \
  }
#define PELK_STUB(kind, result, name, id, parameters, arguments) \
  PELK_STUB_##kind(result, name, id, parameters, arguments)
PELK_ADAPTER_ENTRIES(PELK_STUB)
