/*
 * Forwards the reporting interface to the C entries of a native library, turning strings, byte
 * arrays and flags into plain C arguments. Native calls run inside Guarded, which logs a thrown
 * std::exception and returns the caller's fallback. Structured events and logins are first encoded
 * by SendPayload into one writer shared under a lock, while raw bytes have their length checked by
 * Span. Uploads with an observer are registered with QuantoraOberverManager before they start, and
 * its thread later collects the outcomes through GetUploadFileResult.
 */
#include "sdk/report/quantora.h"

#include <fmt/core.h>

#include <cstring>

#include "Quantora/quantora_entries.h"
#include "base/files.h"
#include "base/native_library.h"
#include "engine/log.h"
#include "reflect/hotfix.h"
#include "sdk/report/quantora_oberver_manager.h"

namespace Rqm {
namespace {

#define RQM(entry) NATIVE_CALL("Quantora", entry)

// A missing library or entry fails only the call that needed it.
template <class R, class F>
R Guarded(const char* operation, R fallback, F&& call) {
  // R comes from the fallback alone, and the result of call() is converted to it.
  // GetLongDeviceInfo therefore passes int64_t{0}: with a plain 0, R would be int and 5000000000
  // would come back as 705032704.
  try {
    return call();
  } catch (const std::exception& failure) {
    Engine::Log::Error(fmt::format("Quantora {} failed: {}", operation, failure.what()));
    return fallback;
  }
}

template <class F>
void Guarded(const char* operation, F&& call) {
  // The 0 is a dummy result that lets the other overload do the catching and logging.
  Guarded(operation, 0, [&] {
    call();
    return 0;
  });
}

// The bytes that the caller allows native to read; none for a length outside the array.
std::optional<ByteView> Span(const std::optional<Bytes>& data, int64_t length) {
  // For an array of 10 bytes, lengths 0 to 10 give a view, while 11 and -1 give none. Zero is
  // accepted, so a caller that needs data must test for it. The view does not own the bytes: the
  // array has to outlive the native call.
  if (!data || length < 0 || static_cast<uint64_t>(length) > data->size()) return std::nullopt;
  return ByteView(data->data(), static_cast<size_t>(length));
}

int32_t Flag(bool value) { return value ? 1 : 0; }

}  // namespace

void IQuantoraObserver::OnFileNotify(int srcID, std::string eventName, std::string fileName,
                                     int result) {
  if (Notified) Notified(srcID, std::move(eventName), std::move(fileName), result);
}

// A static initializer in another source file may run before this one, so it must not rely on
// Instance being set.
Ref<IQuantora> IQuantora::Instance = New<Quantora>();

// Runs send while mLocker is held, so send must not lead back into SendPayload: std::mutex is not
// recursive. If Encode or send throws, lock_guard still frees the lock.
bool Quantora::SendPayload(CustomInfo& payload, const auto& send) {
  const std::lock_guard lock(mLocker);
  mWriter.Reset();
  if (!payload.Encode(&mWriter) || mWriter.Length() == 0) return false;
  const Bytes bytes = mWriter.GetBufferData();
  send(bytes.data(), static_cast<int32_t>(bytes.size()));
  return true;
}

void Quantora::ReleaseInstance() {
  Guarded("ReleaseInstance", [] { RQM(rqm_release_instance)(); });
}

std::string Quantora::GetRqmUID() {
  return Guarded("GetRqmUID", std::string(), [] {
    // The pointer is copied at once and not freed here, whereas the session, version and device
    // texts go through NativeLibraries::TakeText. Null becomes the empty text.
    const char* uid = RQM(rqm_get_uid)();
    return std::string(uid ? uid : "");
  });
}

bool Quantora::Initialize(std::string appId, std::string appChannel, bool isTest) {
  return Guarded("Initialize", false, [&] {
    return RQM(rqm_initialize)(appId.c_str(), appChannel.c_str(), Flag(isTest)) != 0;
  });
}

void Quantora::EnableReport(bool enable) {
  Guarded("EnableReport", [&] { RQM(rqm_enable_report)(Flag(enable)); });
}

void Quantora::EnableDeviceInfo(bool enable) {
  Guarded("EnableDeviceInfo", [&] { RQM(rqm_enable_device_info)(Flag(enable)); });
}

void Quantora::EnableHTTPProxy(bool enable) {
  Guarded("EnableHTTPProxy", [&] { RQM(rqm_enable_http_proxy)(Flag(enable)); });
}

void Quantora::SetLogLevel(TLogPriority level) {
  // Set outside Guarded, so the level in TLog changes even when the native call fails.
  TLog::set_tLevel(level);
  Guarded("SetLogLevel", [&] { RQM(rqm_set_log)(static_cast<int32_t>(level)); });
}

void Quantora::ReportEvent(int srcId, std::string eventName, Ref<CustomInfo> eventInfo) {
  if (!eventInfo) return;
  Guarded("ReportEvent", [&] {
    SendPayload(*eventInfo, [&](const uint8_t* bytes, int32_t length) {
      // The same entry also serves ReportBinary; the closing argument is 0 for an encoded payload
      // and 1 for raw bytes.
      RQM(rqm_report_event)(srcId, eventName.c_str(), bytes, length, 0);
    });
  });
}

void Quantora::ReportAppleASAEvent() {
  Guarded("ReportAppleASAEvent", [] { RQM(rqm_report_apple_asa_event)(); });
}

int Quantora::RealTimeReportEvent(int srcId, std::string eventName, Ref<CustomInfo> eventInfo,
                                  bool) {
  if (!eventInfo) return -1;
  return Guarded("RealTimeReportEvent", -1, [&] {
    // Stays -1 if the payload fails to encode or encodes to nothing, because the lambda that
    // overwrites it is then not run.
    int result = -1;
    SendPayload(*eventInfo, [&](const uint8_t* bytes, int32_t length) {
      // The library always keeps what it could not send.
      result = RQM(rqm_real_time_report_kv_event)(srcId, eventName.c_str(), bytes, length, 1);
    });
    return result;
  });
}

void Quantora::ReportBinary(int srcId, std::string eventName, std::optional<Bytes> data, int len) {
  const auto bytes = Span(data, len);
  if (!bytes) return;
  Guarded("ReportBinary",
          [&] { RQM(rqm_report_event)(srcId, eventName.c_str(), bytes->data(), len, 1); });
}

int Quantora::RealTimeReportBinary(int srcId, std::string eventName, std::optional<Bytes> data,
                                   int len, bool) {
  const auto bytes = Span(data, len);
  if (!bytes) return -1;
  return Guarded("RealTimeReportBinary", -1, [&] {
    return RQM(rqm_real_time_report_bin_event)(srcId, eventName.c_str(), bytes->data(), len, 1);
  });
}

void Quantora::UploadFile(int srcID, std::string eventName, std::optional<Bytes> data, int len,
                          std::string dstFileName, bool forceSaveYbs) {
  const auto bytes = Span(data, len);
  if (!bytes) return;
  Guarded("UploadFile", [&] {
    RQM(rqm_upload_file)(srcID, eventName.c_str(), bytes->data(), len, dstFileName.c_str(),
                         Flag(forceSaveYbs));
  });
}

namespace {

// Registers the observer, starts the upload, and tells the observer at once when it did not start.
int UploadWithObserver(int srcID, const std::string& eventName, const std::string& fileName,
                       const Ref<IQuantoraObserver>& observer, const auto& start) {
  QuantoraOberverManager& manager = *QuantoraOberverManager::GetInstance();
  // Registration comes first because the polling thread may fetch the result before start even
  // returns; an outcome with no matching entry is dropped.
  manager.Add(srcID, eventName, fileName, observer);
  const int result = Guarded("upload", -1, start);
  if (result == 0) return 0;
  // Removes an entry with this key and calls its observer on this thread. The observer hears the
  // native code while the caller gets -1: a start that returns 5 notifies 5, and one that throws
  // notifies -1.
  manager.NotifyUploadResult(srcID, eventName, fileName, result);
  return -1;
}

}  // namespace

int Quantora::UploadFileByYbs(int srcID, std::string eventName, std::string fileName,
                              std::string filePath, Ref<IQuantoraObserver> observer) {
  // Bad arguments return before registration, so the observer is not called and -1 is the sole
  // sign of failure.
  if (srcID <= 0 || eventName.empty() || fileName.empty() || filePath.empty() ||
      !Files::IsFile(filePath)) {
    return -1;
  }
  return UploadWithObserver(srcID, eventName, fileName, observer, [&] {
    return RQM(rqm_upload_file_by_ybs)(srcID, eventName.c_str(), fileName.c_str(),
                                       filePath.c_str());
  });
}

int Quantora::UploadBinaryByYbs(int srcID, std::string eventName, std::string fileName,
                                std::optional<Bytes> data, int64_t length,
                                Ref<IQuantoraObserver> observer) {
  const auto bytes = Span(data, length);
  // Unlike the plain binary reports, this upload refuses length 0, which Span lets through.
  if (srcID <= 0 || eventName.empty() || fileName.empty() || length <= 0 || !bytes) return -1;
  return UploadWithObserver(srcID, eventName, fileName, observer, [&] {
    return RQM(rqm_upload_binary_by_ybs)(srcID, eventName.c_str(), fileName.c_str(), bytes->data(),
                                         length);
  });
}

std::string Quantora::GetSessionID() {
  return Guarded("GetSessionID", std::string(),
                 [] { return NativeLibraries::TakeText(RQM(rqm_get_session_id)()); });
}

std::string Quantora::GetSDKVersion() {
  return Guarded("GetSDKVersion", std::string(),
                 [] { return NativeLibraries::TakeText(RQM(rqm_get_sdk_version)()); });
}

void Quantora::SetRouterAddress(bool isTest, std::string url) {
  Guarded("SetRouterAddress", [&] { RQM(rqm_set_router_address)(Flag(isTest), url.c_str()); });
}

void Quantora::ReportLogin(int platform, std::string openid) {
  Guarded("ReportLogin", [&] { RQM(rqm_report_login)(platform, openid.c_str()); });
}

void Quantora::ReportLoginV2(int platform, std::string openid, Ref<CustomInfo> dataInfo) {
  // Without extra data this is a plain login, and a failure is then logged under ReportLogin.
  if (!dataInfo) return ReportLogin(platform, std::move(openid));
  Guarded("ReportLoginV2", [&] {
    SendPayload(*dataInfo, [&](const uint8_t* bytes, int32_t length) {
      RQM(rqm_report_loginV2)(platform, openid.c_str(), bytes, length);
    });
  });
}

std::string Quantora::GetStringDeviceInfo(std::string key) {
  return Guarded("GetStringDeviceInfo", std::string(), [&] {
    return NativeLibraries::TakeText(RQM(rqm_get_string_device_info)(key.c_str()));
  });
}

int64_t Quantora::GetLongDeviceInfo(std::string key) {
  return Guarded("GetLongDeviceInfo", int64_t{0},
                 [&] { return RQM(rqm_get_long_device_info)(key.c_str()); });
}

bool Quantora::GetBoolDeviceInfo(std::string key) {
  return Guarded("GetBoolDeviceInfo", false,
                 [&] { return RQM(rqm_get_bool_device_info)(key.c_str()) != 0; });
}

int Quantora::SetStringDeviceInfo(std::string key, std::string value) {
  return Guarded("SetStringDeviceInfo", -1,
                 [&] { return RQM(rqm_set_string_device_info)(key.c_str(), value.c_str()); });
}

int Quantora::SetStringDeviceInfo(std::string key, int64_t value) {
  return Guarded("SetStringDeviceInfo", -1,
                 [&] { return RQM(rqm_set_long_device_info)(key.c_str(), value); });
}

int Quantora::SetStringDeviceInfo(std::string key, bool value) {
  // Text values must arrive as std::string: a bare char pointer converts to bool more readily and
  // would choose this overload.
  return Guarded("SetStringDeviceInfo", -1,
                 [&] { return RQM(rqm_set_bool_device_info)(key.c_str(), Flag(value)); });
}

int Quantora::SetUserAgentInfo(std::string value) {
  return Guarded("SetUserAgentInfo", -1,
                 [&] { return RQM(rqm_set_user_agent_info)(value.c_str()); });
}

std::optional<std::string> Quantora::GetUploadFileResult() {
  return Guarded("GetUploadFileResult", std::optional<std::string>(),
                 []() -> std::optional<std::string> {
                   RqmUploadResult* record = RQM(rqm_get_upload_file_result)();
                   if (!record) return std::nullopt;
                   int32_t length = 0;
                   char* data = nullptr;
                   // The length sits at offset 0 and the data pointer directly after it at offset
                   // 4. With 8-byte pointers that is not an aligned address, so memcpy does the
                   // reading.
                   std::memcpy(&length, record, sizeof length);
                   std::memcpy(&data, reinterpret_cast<const char*>(record) + 4, sizeof data);
                   std::optional<std::string> text;
                   // The text must be copied before the record is freed below. A length of 0 or
                   // less, or a null pointer, yields no text, but the record is still released.
                   if (length > 0 && data) text.emplace(data, static_cast<size_t>(length));
                   RQM(rqm_free_upload_file_result)(record);
                   return text;
                 });
}

}  // namespace Rqm
