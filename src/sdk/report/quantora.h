#pragma once

#include <mutex>

#include "sdk/report/i_quantora.h"

/// The reporting SDK over its native library "Quantora", bound entry by entry on first call. A
/// missing library or entry is logged and the call gives false, 0, -1 or the empty text. Payloads
/// share one writer, guarded for the whole of each encode and native call.
namespace Rqm {

class Quantora : public IQuantora {
 public:
  inline static const std::string LibName = "Quantora";

  void ReleaseInstance() override;
  std::string GetRqmUID() override;
  bool Initialize(std::string appId, std::string appChannel, bool isTest) override;
  void EnableReport(bool enable) override;
  void EnableDeviceInfo(bool enable) override;
  void EnableHTTPProxy(bool enable) override;
  void SetLogLevel(TLogPriority level) override;
  void ReportEvent(int srcId, std::string eventName, Ref<CustomInfo> eventInfo) override;
  void ReportAppleASAEvent() override;
  int RealTimeReportEvent(int srcId, std::string eventName, Ref<CustomInfo> eventInfo,
                          bool goOffline) override;
  void ReportBinary(int srcId, std::string eventName, std::optional<Bytes> data, int len) override;
  int RealTimeReportBinary(int srcId, std::string eventName, std::optional<Bytes> data, int len,
                           bool goOffline) override;
  void UploadFile(int srcID, std::string eventName, std::optional<Bytes> data, int len,
                  std::string dstFileName, bool forceSaveYbs) override;
  int UploadFileByYbs(int srcID, std::string eventName, std::string fileName, std::string filePath,
                      Ref<IQuantoraObserver> observer) override;
  int UploadBinaryByYbs(int srcID, std::string eventName, std::string fileName,
                        std::optional<Bytes> data, int64_t length,
                        Ref<IQuantoraObserver> observer) override;
  std::string GetSessionID() override;
  std::string GetSDKVersion() override;
  void SetRouterAddress(bool isTest, std::string url) override;
  void ReportLogin(int platform, std::string openid) override;
  void ReportLoginV2(int platform, std::string openid, Ref<CustomInfo> dataInfo) override;
  std::string GetStringDeviceInfo(std::string key) override;
  int64_t GetLongDeviceInfo(std::string key) override;
  bool GetBoolDeviceInfo(std::string key) override;
  int SetStringDeviceInfo(std::string key, std::string value) override;
  int SetStringDeviceInfo(std::string key, int64_t value) override;
  int SetStringDeviceInfo(std::string key, bool value) override;
  int SetUserAgentInfo(std::string value) override;

  /// The oldest finished upload's JSON text, taken from the library; none when there is none.
  static std::optional<std::string> GetUploadFileResult();

 private:
  /// Encodes the payload into the shared writer and hands its bytes to `send`, all under the
  /// writer's lock; false when nothing was sent.
  HOST_ONLY bool SendPayload(CustomInfo& payload, const auto& send);

  HOST_ONLY TBufferWriter mWriter{128};
  HOST_ONLY std::mutex mLocker;
};

}  // namespace Rqm
