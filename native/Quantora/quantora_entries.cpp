// The reporting library: reports, login reports and uploads go to the reporting host of the
// deployment file (the game server's CGI host unless the router address names another), sent on
// the library's own thread. The report switch gates every report and upload; device information
// travels with reports only once it is switched on. Finished uploads wait in a queue until the
// client takes them.

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "Quantora/quantora_entries.h"
#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "common/https_post.h"
#include "common/report_sender.h"

namespace {

constexpr const char* kVersion = "1.0.0";

// What a start that found no upload answers, as the observers read it.
constexpr int32_t kStarted = 0;
constexpr int32_t kReportingOff = 1;
constexpr int32_t kUnreadable = 2;

const Deployment::Setting<std::string> kReportHost("hosts.cgi");
const Deployment::Setting<std::string> kCaFile("tls.caFile");

// What the library knows and has been told, as a new process has it.
struct Told {
  void (*log)(int, const char*) = nullptr;
  std::string host;
  std::string caFile;
  std::string router;
  std::string appId;
  std::string appChannel;
  std::string uid;
  std::string session;
  bool reportOn = true;
  bool deviceInfoOn = false;
  bool proxyOn = false;
  int32_t logLevel = 0;
  Json deviceInfo = Json::object();
  std::deque<std::string> uploadResults;
};

struct Library : Told {
  std::mutex mutex;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

// Declared after the library's state, so that it stops before that state goes.
ReportSender& Sender() {
  static ReportSender sender;
  return sender;
}

void Log(int level, const std::string& message) {
  Library& library = TheLibrary();
  void (*log)(int, const char*) = nullptr;
  {
    const std::lock_guard lock(library.mutex);
    log = library.log;
  }
  if (log) log(level, ("Quantora: " + message).c_str());
}

std::string RandomHex(int bytes) {
  std::string raw(bytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), bytes);
  std::string hex;
  for (unsigned char c : raw) hex += fmt::format("{:02x}", c);
  return hex;
}

std::string Base64(const uint8_t* data, size_t length) {
  std::string text(4 * ((length + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data,
                                      static_cast<int>(length));
  text.resize(written);
  return text;
}

char* Copy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

std::string Text(const char* text) { return text ? text : ""; }

// The machine's own description, sent only while device information is on.
Json DeviceInfo(const Library& library) {
  Json info = {{"os", "linux"}};
  utsname name{};
  if (uname(&name) == 0) {
    info["osVersion"] = name.release;
    info["model"] = name.machine;
  }
  for (const auto& [key, value] : library.deviceInfo.items()) info[key] = value;
  return info;
}

// Sends one record to `path` of the reporting host on the library's thread, and gives the
// answer's status to `done` there. False when reporting is off.
bool Send(const std::string& path, Json record,
          const std::function<void(long status)>& done = nullptr) {
  Library& library = TheLibrary();
  std::string url;
  std::string caFile;
  {
    const std::lock_guard lock(library.mutex);
    if (!library.reportOn) return false;
    if (library.session.empty()) library.session = RandomHex(16);
    record["session"] = library.session;
    record["appId"] = library.appId;
    record["channel"] = library.appChannel;
    if (library.deviceInfoOn) record["device"] = DeviceInfo(library);
    url = (library.router.empty() ? library.host : library.router) + path;
    caFile = library.caFile;
  }
  Sender().Post([url, caFile, body = WriteJson(record), done] {
    const Https::Answer answer = Https::PostJson(url, body, caFile);
    if (answer.status != 200) Log(1, fmt::format("{} answered {}", url, answer.status));
    if (done) done(answer.status);
  });
  return true;
}

bool SendEvent(int32_t srcId, const char* eventName, const uint8_t* data, int32_t length,
               bool binary, bool realTime) {
  if (!data || length < 0) return false;
  return Send("/rqm/report", {{"srcId", srcId},
                              {"event", Text(eventName)},
                              {"kind", binary ? "binary" : "kv"},
                              {"realTime", realTime},
                              {"data", Base64(data, length)}});
}

int32_t Upload(int32_t srcId, const std::string& eventName, const std::string& fileName,
               const std::string& content) {
  const bool sent =
      Send("/rqm/upload",
           {{"srcId", srcId},
            {"event", eventName},
            {"fileName", fileName},
            {"data", Base64(reinterpret_cast<const uint8_t*>(content.data()), content.size())}},
           [=](long status) {
             const Json result = {
                 {"rqm_result", status == 200 ? 0 : static_cast<int>(status ? status : -1)},
                 {"rqm_srcID", srcId},
                 {"rqm_eventName", eventName},
                 {"rqm_fileName", fileName}};
             Library& library = TheLibrary();
             const std::lock_guard lock(library.mutex);
             library.uploadResults.push_back(WriteJson(result));
           });
  return sent ? kStarted : kReportingOff;
}

}  // namespace

NATIVE_ENTRY void native_library_start(const NativeHost* host) {
  Library& library = TheLibrary();
  {
    // Started again, the library forgets its session, switches and device information.
    const std::lock_guard lock(library.mutex);
    static_cast<Told&>(library) = Told{};
    library.log = host->log;
    library.uid = RandomHex(8);
  }
  if (!host->deploymentFile || !*host->deploymentFile) return;
  try {
    Deployment::Load(host->deploymentFile);
    const std::lock_guard lock(library.mutex);
    library.host = *kReportHost;
    library.caFile = *kCaFile;
  } catch (const std::exception& failure) {
    Log(2, failure.what());
  }
}

NATIVE_ENTRY void rqm_release_instance() {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  library.session.clear();
  library.uploadResults.clear();
}

NATIVE_ENTRY const char* rqm_get_uid() {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  return library.uid.c_str();
}

NATIVE_ENTRY int32_t rqm_initialize(const char* appId, const char* appChannel, int32_t) {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  library.appId = Text(appId);
  library.appChannel = Text(appChannel);
  return 1;
}

NATIVE_ENTRY void rqm_enable_report(int32_t enable) {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  library.reportOn = enable != 0;
}

NATIVE_ENTRY void rqm_enable_device_info(int32_t enable) {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  library.deviceInfoOn = enable != 0;
}

// There is no proxy on this machine; the switch is kept and answered.
NATIVE_ENTRY void rqm_enable_http_proxy(int32_t enable) {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  library.proxyOn = enable != 0;
}

NATIVE_ENTRY void rqm_set_log(int32_t level) {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  library.logLevel = level;
}

NATIVE_ENTRY void rqm_report_event(int32_t srcId, const char* eventName, const uint8_t* data,
                                   int32_t length, int32_t isBinary) {
  SendEvent(srcId, eventName, data, length, isBinary != 0, false);
}

// Apple's search-ads attribution does not exist here.
NATIVE_ENTRY void rqm_report_apple_asa_event() { Log(0, "no search-ads attribution here"); }

NATIVE_ENTRY int32_t rqm_real_time_report_kv_event(int32_t srcId, const char* eventName,
                                                   const uint8_t* data, int32_t length, int32_t) {
  return SendEvent(srcId, eventName, data, length, false, true) ? 0 : -1;
}

NATIVE_ENTRY int32_t rqm_real_time_report_bin_event(int32_t srcId, const char* eventName,
                                                    const uint8_t* data, int32_t length, int32_t) {
  return SendEvent(srcId, eventName, data, length, true, true) ? 0 : -1;
}

NATIVE_ENTRY void rqm_upload_file(int32_t srcId, const char* eventName, const uint8_t* data,
                                  int32_t length, const char* dstFileName, int32_t) {
  if (!data || length < 0) return;
  Upload(srcId, Text(eventName), Text(dstFileName),
         std::string(reinterpret_cast<const char*>(data), length));
}

NATIVE_ENTRY int32_t rqm_upload_file_by_ybs(int32_t srcId, const char* eventName,
                                            const char* fileName, const char* filePath) {
  std::string content;
  try {
    content = Files::ReadText(Text(filePath));
  } catch (const std::exception& failure) {
    Log(1, failure.what());
    return kUnreadable;
  }
  return Upload(srcId, Text(eventName), Text(fileName), content);
}

NATIVE_ENTRY int32_t rqm_upload_binary_by_ybs(int32_t srcId, const char* eventName,
                                              const char* fileName, const uint8_t* data,
                                              int64_t length) {
  if (!data || length <= 0) return kUnreadable;
  return Upload(srcId, Text(eventName), Text(fileName),
                std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)));
}

NATIVE_ENTRY char* rqm_get_session_id() {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  if (library.session.empty()) library.session = RandomHex(16);
  return Copy(library.session);
}

NATIVE_ENTRY char* rqm_get_sdk_version() { return Copy(kVersion); }

// Only an https address is taken; anything else keeps the deployment's host.
NATIVE_ENTRY void rqm_set_router_address(int32_t, const char* url) {
  const std::string address = Text(url);
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  library.router = address.starts_with("https://") ? address : "";
}

NATIVE_ENTRY void rqm_report_login(int32_t platform, const char* openid) {
  Send("/rqm/login", {{"platform", platform}, {"openid", Text(openid)}});
}

NATIVE_ENTRY void rqm_report_loginV2(int32_t platform, const char* openid, const uint8_t* data,
                                     int32_t length) {
  if (!data || length < 0) return;
  Send("/rqm/login",
       {{"platform", platform}, {"openid", Text(openid)}, {"data", Base64(data, length)}});
}

// Device information that nobody set is the machine's own, and is only told once it is on.
NATIVE_ENTRY char* rqm_get_string_device_info(const char* key) {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  const Json info = DeviceInfo(library);
  const auto found = info.find(Text(key));
  if (!library.deviceInfoOn || found == info.end() || !found->is_string()) return Copy("");
  return Copy(found->get<std::string>());
}

NATIVE_ENTRY int64_t rqm_get_long_device_info(const char* key) {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  const auto found = library.deviceInfo.find(Text(key));
  if (!library.deviceInfoOn || found == library.deviceInfo.end() || !found->is_number_integer()) {
    return 0;
  }
  return found->get<int64_t>();
}

NATIVE_ENTRY int32_t rqm_get_bool_device_info(const char* key) {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  const auto found = library.deviceInfo.find(Text(key));
  return library.deviceInfoOn && found != library.deviceInfo.end() && found->is_boolean() &&
         found->get<bool>();
}

namespace {

int32_t SetDeviceInfo(const char* key, Json value) {
  if (!key || !*key) return -1;
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  library.deviceInfo[key] = std::move(value);
  return 0;
}

}  // namespace

NATIVE_ENTRY int32_t rqm_set_string_device_info(const char* key, const char* value) {
  return SetDeviceInfo(key, Text(value));
}

NATIVE_ENTRY int32_t rqm_set_long_device_info(const char* key, int64_t value) {
  return SetDeviceInfo(key, value);
}

NATIVE_ENTRY int32_t rqm_set_bool_device_info(const char* key, int32_t value) {
  return SetDeviceInfo(key, value != 0);
}

NATIVE_ENTRY int32_t rqm_set_user_agent_info(const char* value) {
  return SetDeviceInfo("userAgent", Text(value));
}

NATIVE_ENTRY RqmUploadResult* rqm_get_upload_file_result() {
  std::string text;
  {
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    if (library.uploadResults.empty()) return nullptr;
    text = std::move(library.uploadResults.front());
    library.uploadResults.pop_front();
  }
  auto* result = static_cast<RqmUploadResult*>(std::malloc(sizeof(RqmUploadResult)));
  if (!result) return nullptr;
  result->length = static_cast<int32_t>(text.size());
  result->data = static_cast<char*>(std::malloc(text.size()));
  if (result->data) std::memcpy(result->data, text.data(), text.size());
  return result;
}

NATIVE_ENTRY void rqm_free_upload_file_result(RqmUploadResult* result) {
  if (!result) return;
  std::free(result->data);
  std::free(result);
}
