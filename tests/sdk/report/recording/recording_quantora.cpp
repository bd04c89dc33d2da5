// Stands in for the reporting library: records each call with its arguments as they arrived.

#include <fmt/core.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "Quantora/quantora_entries.h"
#include "base/json.h"
#include "sdk/report/recording/recording_quantora_entries.h"

namespace {

// Guards the four variables below, which every entry shares. It is not recursive, so code that
// holds it must not call Record, which locks it again.
std::mutex mutex;
Json calls = Json::array();
int32_t answer = 0;
// Oldest first. The queue owns its records until rqm_get_upload_file_result hands one out; from
// then on the taker owns it and gives it back through rqm_free_upload_file_result.
std::deque<RqmUploadResult*> results;
// Counts releases through rqm_free_upload_file_result only; records that a reset frees are not
// added.
int32_t freed = 0;

// Pairs a pointer with its length so that the overloads of Value can tell bytes from text. It
// doesn't own the bytes, which need to stay valid only while Record runs.
struct Blob {
  const uint8_t* data;
  int64_t length;
};

// A null text becomes a JSON null, so a test can tell it from an empty one.
Json Value(const char* text) { return text ? Json(text) : Json(); }
Json Value(int32_t number) { return number; }
Json Value(int64_t number) { return number; }
// A null pointer gives a JSON null whatever the length, while a real pointer with length 0 gives
// an empty text. The bytes 1 and 255 give "01ff".
Json Value(Blob blob) {
  if (!blob.data) return Json();
  std::string hex;
  for (int64_t i = 0; i < blob.length; ++i) hex += fmt::format("{:02x}", blob.data[i]);
  return hex;
}

// Turns each argument into JSON through the matching Value, appends the call, and returns the
// answer set at that moment. Entries with a numeric result pass it on; the others drop it.
template <class... A>
int32_t Record(const char* name, const A&... values) {
  const std::lock_guard lock(mutex);
  calls.push_back({{"entry", name}, {"args", Json::array({Value(values)...})}});
  return answer;
}

// Allocates with malloc, because these texts cross a C interface and upload data is released with
// std::free. The extra byte holds the terminating zero.
char* Copy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

NATIVE_ENTRY void rqm_release_instance() { Record("rqm_release_instance"); }
// Returns a literal, which must not be freed, unlike the session id and the version, which are
// fresh copies.
NATIVE_ENTRY const char* rqm_get_uid() {
  Record("rqm_get_uid");
  return "uid-1";
}
NATIVE_ENTRY int32_t rqm_initialize(const char* appId, const char* appChannel, int32_t isTest) {
  return Record("rqm_initialize", appId, appChannel, isTest);
}
NATIVE_ENTRY void rqm_enable_report(int32_t enable) { Record("rqm_enable_report", enable); }
NATIVE_ENTRY void rqm_enable_device_info(int32_t enable) {
  Record("rqm_enable_device_info", enable);
}
NATIVE_ENTRY void rqm_enable_http_proxy(int32_t enable) { Record("rqm_enable_http_proxy", enable); }
NATIVE_ENTRY void rqm_set_log(int32_t level) { Record("rqm_set_log", level); }
// The bytes and their length are recorded as separate arguments: two bytes 1 and 2 arrive as
// "0102" followed by 2.
NATIVE_ENTRY void rqm_report_event(int32_t srcId, const char* eventName, const uint8_t* data,
                                   int32_t length, int32_t isBinary) {
  Record("rqm_report_event", srcId, eventName, Blob{data, length}, length, isBinary);
}
NATIVE_ENTRY void rqm_report_apple_asa_event() { Record("rqm_report_apple_asa_event"); }
NATIVE_ENTRY int32_t rqm_real_time_report_kv_event(int32_t srcId, const char* eventName,
                                                   const uint8_t* data, int32_t length,
                                                   int32_t goOffline) {
  return Record("rqm_real_time_report_kv_event", srcId, eventName, Blob{data, length}, length,
                goOffline);
}
NATIVE_ENTRY int32_t rqm_real_time_report_bin_event(int32_t srcId, const char* eventName,
                                                    const uint8_t* data, int32_t length,
                                                    int32_t goOffline) {
  return Record("rqm_real_time_report_bin_event", srcId, eventName, Blob{data, length}, length,
                goOffline);
}
NATIVE_ENTRY void rqm_upload_file(int32_t srcId, const char* eventName, const uint8_t* data,
                                  int32_t length, const char* dstFileName, int32_t forceSaveYbs) {
  Record("rqm_upload_file", srcId, eventName, Blob{data, length}, length, dstFileName,
         forceSaveYbs);
}
NATIVE_ENTRY int32_t rqm_upload_file_by_ybs(int32_t srcId, const char* eventName,
                                            const char* fileName, const char* filePath) {
  return Record("rqm_upload_file_by_ybs", srcId, eventName, fileName, filePath);
}
NATIVE_ENTRY int32_t rqm_upload_binary_by_ybs(int32_t srcId, const char* eventName,
                                              const char* fileName, const uint8_t* data,
                                              int64_t length) {
  return Record("rqm_upload_binary_by_ybs", srcId, eventName, fileName, Blob{data, length}, length);
}
NATIVE_ENTRY char* rqm_get_session_id() {
  Record("rqm_get_session_id");
  return Copy("session-1");
}
// Leaves no trace in the calls, so a test can't see from them that the version was asked for.
NATIVE_ENTRY char* rqm_get_sdk_version() { return Copy("9.9"); }
NATIVE_ENTRY void rqm_set_router_address(int32_t isTest, const char* url) {
  Record("rqm_set_router_address", isTest, url);
}
NATIVE_ENTRY void rqm_report_login(int32_t platform, const char* openid) {
  Record("rqm_report_login", platform, openid);
}
NATIVE_ENTRY void rqm_report_loginV2(int32_t platform, const char* openid, const uint8_t* data,
                                     int32_t length) {
  Record("rqm_report_loginV2", platform, openid, Blob{data, length}, length);
}
NATIVE_ENTRY char* rqm_get_string_device_info(const char* key) {
  Record("rqm_get_string_device_info", key);
  return Copy("text");
}
// The answer is held in 32 bits and only widened here, so larger numbers can't be given.
NATIVE_ENTRY int64_t rqm_get_long_device_info(const char* key) {
  return Record("rqm_get_long_device_info", key);
}
NATIVE_ENTRY int32_t rqm_get_bool_device_info(const char* key) {
  return Record("rqm_get_bool_device_info", key);
}
NATIVE_ENTRY int32_t rqm_set_string_device_info(const char* key, const char* value) {
  return Record("rqm_set_string_device_info", key, value);
}
NATIVE_ENTRY int32_t rqm_set_long_device_info(const char* key, int64_t value) {
  return Record("rqm_set_long_device_info", key, value);
}
NATIVE_ENTRY int32_t rqm_set_bool_device_info(const char* key, int32_t value) {
  return Record("rqm_set_bool_device_info", key, value);
}
NATIVE_ENTRY int32_t rqm_set_user_agent_info(const char* value) {
  return Record("rqm_set_user_agent_info", value);
}
// Returns null when nothing is queued. It isn't recorded either, so polling for results adds
// nothing to the calls a test compares.
NATIVE_ENTRY RqmUploadResult* rqm_get_upload_file_result() {
  const std::lock_guard lock(mutex);
  if (results.empty()) return nullptr;
  RqmUploadResult* result = results.front();
  results.pop_front();
  return result;
}
// Needs a record that isn't null, though its data may be: std::free accepts a null pointer.
NATIVE_ENTRY void rqm_free_upload_file_result(RqmUploadResult* result) {
  const std::lock_guard lock(mutex);
  ++freed;
  std::free(result->data);
  std::free(result);
}

// Copies and clears under one lock, so a call made meanwhile on another thread lands either in
// this text or in the next, never in both or neither.
NATIVE_ENTRY char* recording_take_calls() {
  const std::lock_guard lock(mutex);
  const std::string text = WriteJson(calls);
  calls = Json::array();
  return Copy(text);
}
NATIVE_ENTRY void recording_set_answer(int32_t number) {
  const std::lock_guard lock(mutex);
  answer = number;
}
// The length is stored as given and not measured from the text: "abc" with 2 queues a record of
// length 2 over a copy of the whole text. With a negative length the text isn't read at all. The
// record is complete before the lock is taken, so a poller can't see it half filled.
NATIVE_ENTRY void recording_push_upload_result(const char* text, int32_t length) {
  auto* result = static_cast<RqmUploadResult*>(std::malloc(sizeof(RqmUploadResult)));
  result->length = length < 0 ? 0 : length;
  result->data = length < 0 ? nullptr : Copy(text);
  const std::lock_guard lock(mutex);
  results.push_back(result);
}
NATIVE_ENTRY int32_t recording_freed_results() {
  const std::lock_guard lock(mutex);
  return freed;
}
// Frees the records still queued; one already handed out stays with its taker.
NATIVE_ENTRY void recording_reset() {
  const std::lock_guard lock(mutex);
  calls = Json::array();
  answer = 0;
  for (RqmUploadResult* result : results) {
    std::free(result->data);
    std::free(result);
  }
  results.clear();
  freed = 0;
}
