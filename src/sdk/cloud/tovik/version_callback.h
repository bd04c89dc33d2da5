#pragma once

#include <cstdint>
#include <string>

#include "reflect/annotations.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/tovik/version_stage.h"

struct NimbraVersionInfo;

/// What the update system's version manager reports, and the bridge that hands its C callbacks
/// to a receiver. The callbacks arrive only inside the manager's poll, on the polling thread.
namespace TovikMobile {

/// What a version check found (the native record, copied).
class VERSIONINFO : public Object {
 public:
  HOST_ONLY static Ref<VERSIONINFO> From(const NimbraVersionInfo& info);

  bool isAppUpdating = false;
  bool isNeedUpdating = false;
  bool isForcedUpdating = false;
  bool canGrayUpdate = false;
  std::uint16_t MajorVersion_Number = 0;
  std::uint16_t MinorVersion_Number = 0;
  std::uint16_t Revision_Number = 0;
  std::uint16_t DataVersion = 0;
  std::uint64_t needDownloadSize = 0;
  bool isAuditVersion = false;
  bool isGrayVersion = false;
  bool isNormalVersion = false;
};

/// The receiver of one version manager's callbacks.
class TovikMobileVersionCallBackInterface : public Object {
 public:
  virtual bool OnGetNewVersionInfo(const Ref<VERSIONINFO>& newVersionInfo,
                                   const std::string& fileInfo) = 0;
  virtual void OnProgress(VERSIONSTAGE curVersionStage, std::uint64_t totalSize,
                          std::uint64_t nowSize) = 0;
  virtual void OnProgressDetail(VERSIONSTAGE curVersionStage, std::uint32_t file_info,
                                std::uint64_t totalSize, std::uint64_t nowSize) = 0;
  virtual void OnError(VERSIONSTAGE curVersionStage, std::uint32_t errorCode) = 0;
  virtual void OnSuccess() = 0;
  virtual void SaveConfig(std::uint32_t bufferSize, const std::string& configBuffer) = 0;
  virtual bool OnNoticeInstallApk(const std::string& path) = 0;
  virtual bool OnNoticeSourceExtract() = 0;
  virtual bool OnActionMsg(const std::string& msg) = 0;
  virtual void OnPorvinIOSBGDownloadDone() = 0;
};

/// Hands a receiver to native code as a native callback object. The token given with it holds
/// the receiver, so that a callback always finds it alive; deleting the callback object drops it.
class TovikMobileVersionCallBack : public Object {
 public:
  explicit TovikMobileVersionCallBack(const Ref<TovikMobileVersionCallBackInterface>& imp);
  ~TovikMobileVersionCallBack() override;

  /// Makes the native callback object (once) and gives it.
  HOST_ONLY void* CreateCppVersionInfoCallBack();
  void DeleteCppVersionCallBack();
  HOST_ONLY void* NativeCallBack() const { return mCallBack; }

  /// The receiver of the latest callback.
  inline static Ref<TovikMobileVersionCallBackInterface> mImpCB;

 private:
  void* mCallBack = nullptr;
  Ref<TovikMobileVersionCallBackInterface>* pManagedObject = nullptr;
};

}  // namespace TovikMobile
