#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/callback.h"
#include "reflect/object.h"
#include "sdk/report/report_records.h"
#include "sdk/report/t_log.h"

/// The data-reporting SDK as the game sees it: one instance for the process, usable from any
/// thread. Uploads that take an observer tell it their final result later, on the observer thread
/// (or at once, on the caller's thread, when the upload could not start).
namespace Rqm {

/// Hears the result of one upload. Scripts set `Notified`; host code may override.
class IQuantoraObserver : public Object {
 public:
  virtual void OnFileNotify(int srcID, std::string eventName, std::string fileName, int result);

  Callback<void(int, std::string, std::string, int)> Notified;
};

class IQuantora : public Object {
 public:
  /// Made when the program starts.
  static Ref<IQuantora> Instance;

  virtual void ReleaseInstance() = 0;
  virtual std::string GetRqmUID() = 0;
  virtual bool Initialize(std::string appId, std::string appChannel, bool isTest) = 0;
  virtual void EnableReport(bool enable) = 0;
  virtual void EnableDeviceInfo(bool enable) = 0;
  virtual void EnableHTTPProxy(bool enable) = 0;
  virtual void SetLogLevel(TLogPriority level) = 0;
  virtual void ReportEvent(int srcId, std::string eventName, Ref<CustomInfo> eventInfo) = 0;
  virtual void ReportAppleASAEvent() = 0;
  virtual int RealTimeReportEvent(int srcId, std::string eventName, Ref<CustomInfo> eventInfo,
                                  bool goOffline) = 0;
  virtual void ReportBinary(int srcId, std::string eventName, std::optional<Bytes> data,
                            int len) = 0;
  virtual int RealTimeReportBinary(int srcId, std::string eventName, std::optional<Bytes> data,
                                   int len, bool goOffline) = 0;
  virtual void UploadFile(int srcID, std::string eventName, std::optional<Bytes> data, int len,
                          std::string dstFileName, bool forceSaveYbs) = 0;
  virtual int UploadFileByYbs(int srcID, std::string eventName, std::string fileName,
                              std::string filePath, Ref<IQuantoraObserver> observer) = 0;
  virtual int UploadBinaryByYbs(int srcID, std::string eventName, std::string fileName,
                                std::optional<Bytes> data, int64_t length,
                                Ref<IQuantoraObserver> observer) = 0;
  virtual std::string GetSessionID() = 0;
  virtual std::string GetSDKVersion() = 0;
  virtual void SetRouterAddress(bool isTest, std::string url) = 0;
  virtual void ReportLogin(int platform, std::string openid) = 0;
  virtual void ReportLoginV2(int platform, std::string openid, Ref<CustomInfo> dataInfo) = 0;
  virtual std::string GetStringDeviceInfo(std::string key) = 0;
  virtual int64_t GetLongDeviceInfo(std::string key) = 0;
  virtual bool GetBoolDeviceInfo(std::string key) = 0;
  virtual int SetStringDeviceInfo(std::string key, std::string value) = 0;
  virtual int SetStringDeviceInfo(std::string key, int64_t value) = 0;
  virtual int SetStringDeviceInfo(std::string key, bool value) = 0;
  virtual int SetUserAgentInfo(std::string value) = 0;
};

}  // namespace Rqm
