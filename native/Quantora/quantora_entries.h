#pragma once

// The C entries of the data-reporting library "Quantora". Texts are NUL-terminated UTF-8 that live
// for the call; byte arrays are a pointer and a count that stay valid for the call; booleans are
// int32 0 or 1. A text that an entry returns comes from `malloc` and the caller frees it, except
// `rqm_get_uid`, whose text the library keeps. Reports and uploads are sent off the caller's
// thread; a finished upload's result waits until `rqm_get_upload_file_result` takes it.

#include <cstdint>

#include "base/native_host.h"

/// What `rqm_get_upload_file_result` hands out: `length` bytes of a JSON text at `data`. Readers
/// rely on the data pointer standing at offset 4.
struct __attribute__((packed)) RqmUploadResult {
  int32_t length;
  char* data;
};

NATIVE_ENTRY void rqm_release_instance();
NATIVE_ENTRY const char* rqm_get_uid();
NATIVE_ENTRY int32_t rqm_initialize(const char* appId, const char* appChannel, int32_t isTest);
NATIVE_ENTRY void rqm_enable_report(int32_t enable);
NATIVE_ENTRY void rqm_enable_device_info(int32_t enable);
NATIVE_ENTRY void rqm_enable_http_proxy(int32_t enable);
NATIVE_ENTRY void rqm_set_log(int32_t level);
NATIVE_ENTRY void rqm_report_event(int32_t srcId, const char* eventName, const uint8_t* data,
                                   int32_t length, int32_t isBinary);
NATIVE_ENTRY void rqm_report_apple_asa_event();
NATIVE_ENTRY int32_t rqm_real_time_report_kv_event(int32_t srcId, const char* eventName,
                                                   const uint8_t* data, int32_t length,
                                                   int32_t goOffline);
NATIVE_ENTRY int32_t rqm_real_time_report_bin_event(int32_t srcId, const char* eventName,
                                                    const uint8_t* data, int32_t length,
                                                    int32_t goOffline);
NATIVE_ENTRY void rqm_upload_file(int32_t srcId, const char* eventName, const uint8_t* data,
                                  int32_t length, const char* dstFileName, int32_t forceSaveYbs);
/// 0 when the upload started; its result follows through `rqm_get_upload_file_result`.
NATIVE_ENTRY int32_t rqm_upload_file_by_ybs(int32_t srcId, const char* eventName,
                                            const char* fileName, const char* filePath);
NATIVE_ENTRY int32_t rqm_upload_binary_by_ybs(int32_t srcId, const char* eventName,
                                              const char* fileName, const uint8_t* data,
                                              int64_t length);
NATIVE_ENTRY char* rqm_get_session_id();
NATIVE_ENTRY char* rqm_get_sdk_version();
NATIVE_ENTRY void rqm_set_router_address(int32_t isTest, const char* url);
NATIVE_ENTRY void rqm_report_login(int32_t platform, const char* openid);
NATIVE_ENTRY void rqm_report_loginV2(int32_t platform, const char* openid, const uint8_t* data,
                                     int32_t length);
NATIVE_ENTRY char* rqm_get_string_device_info(const char* key);
NATIVE_ENTRY int64_t rqm_get_long_device_info(const char* key);
NATIVE_ENTRY int32_t rqm_get_bool_device_info(const char* key);
NATIVE_ENTRY int32_t rqm_set_string_device_info(const char* key, const char* value);
NATIVE_ENTRY int32_t rqm_set_long_device_info(const char* key, int64_t value);
NATIVE_ENTRY int32_t rqm_set_bool_device_info(const char* key, int32_t value);
NATIVE_ENTRY int32_t rqm_set_user_agent_info(const char* value);
/// The oldest finished upload, or null; release it with `rqm_free_upload_file_result`.
NATIVE_ENTRY RqmUploadResult* rqm_get_upload_file_result();
NATIVE_ENTRY void rqm_free_upload_file_result(RqmUploadResult* result);
