#pragma once

#include <cstdint>
#include <string>

#include "reflect/annotations.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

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

class TovikMobileVersionCallBackInterface;

/// Hands a receiver to native code as a native callback object. The token given with it holds
/// the receiver, so that a callback always finds it alive; deleting the callback object drops it.
class TovikMobileVersionCallBack : public Object {
 public:
  /// The stages of an update run, as the version manager reports them in its progress callbacks.
  enum class VERSIONSTAGE : std::int32_t {
    VS_Start = 0,
    VS_SelfDataCheck = 1,
    VS_SelfDataRepair = 2,
    VS_GetVersionInfo = 3,
    VS_GetDownloadVersion = 4,
    VS_DownloadData = 5,
    VS_MergeData = 6,
    VS_ExtractData = 7,
    VS_DiffUpdate = 8,
    VS_FullUpdate = 9,
    VS_FirstExtract = 10,
    VS_FullUpdate_Extract = 11,
    VS_FullUpdate_GetFileList = 12,
    VS_FullUpdate_GetMetaFile = 13,
    VS_FullUpdate_CompareMetaFile = 14,
    VS_DownApkConfig = 15,
    VS_CreateApk = 16,
    VS_CheckApkMd5 = 17,
    VS_FullUpdate_CreateTask = 18,
    VS_RestoreWzq = 19,
    VS_MergeWzq = 20,
    VS_DownPackage = 21,
    VS_FileDiff = 22,
    VS_FileDiff_DownConfig = 23,
    VS_FileDiff_DownDiff = 24,
    VS_FileDiff_CheckLocalFile = 25,
    VS_FileDiff_MergeDiff = 26,
    VS_FileDiff_RetoreFullWzq = 27,
    VS_FileDiff_DownFullWzq = 28,
    VS_FileDiff_ExtractFullFile = 29,
    VS_FileDiff_CreateTask = 30,
    VS_Filelist_Check = 31,
    VS_Porvin_Version = 69,
    VS_ApkUpdate = 70,
    VS_ApkUpdateDownConfig = 71,
    VS_ApkUpdateDownDiffFile = 72,
    VS_ApkUpdateDownFullApk = 73,
    VS_ApkUpdateCheckCompletedApk = 74,
    VS_ApkUpdateCheckLocalApk = 75,
    VS_ApkUpdateCheckConfig = 76,
    VS_ApkUpdateCheckDiff = 77,
    VS_ApkUpdateMergeDiff = 78,
    VS_ApkUpdateCheckFull = 79,
    VS_ApkUpdateCheckPredownloadApk = 80,
    VS_SourceUpdateCures = 90,
    VS_SourceUpdateDownloadList = 91,
    VS_SourcePrepareUpdate = 92,
    VS_SourceAnalyseDiff = 93,
    VS_SourceDownload = 94,
    VS_SourceExtract = 95,
    VS_SourceDownload4IOSBGDownload = 96,
    VS_SourceCheckPredownloadPatch = 97,
    VS_SourceExtractPredownloadPatch = 98,
    VS_Success = 99,
    VS_Fail = 100,
    VS_SourcePrepareUpdate_VantrelDB = 200,
    VS_SourceAnalyseDiff_VantrelDB = 201,
    VS_SourceDownload_VantrelDB = 202,
    VS_SourceExtract_VantrelDB = 203,
    VS_SourceUpdate_VantrelDB = 204,
  };

  explicit TovikMobileVersionCallBack(const Ref<TovikMobileVersionCallBackInterface>& imp);
  ~TovikMobileVersionCallBack() override;

  /// Makes the native callback object (once) and gives it.
  HOST_ONLY void* CreateCppVersionInfoCallBack();
  void DeleteCppVersionCallBack();
  HOST_ONLY void* NativeCallBack() const { return mCallBack; }

  /// The receiver of the latest callback.
  static Ref<TovikMobileVersionCallBackInterface> mImpCB;

 private:
  void* mCallBack = nullptr;
  Ref<TovikMobileVersionCallBackInterface>* pManagedObject = nullptr;
};

using VERSIONSTAGE = TovikMobileVersionCallBack::VERSIONSTAGE;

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

}  // namespace TovikMobile
