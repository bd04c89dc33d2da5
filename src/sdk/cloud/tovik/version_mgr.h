#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/tovik/version_callback.h"

/// The update system's native version manager, one update run at a time. Every operation does
/// nothing and gives false or 0 (1 for the last error) while there is no native handle. Main
/// thread only; callbacks arrive inside `MgrPoll`.
namespace TovikMobile {

/// What a version manager offers while an update runs.
class TovikMobileVersionMgrInterface : public Object {
 public:
  virtual bool MgrUnitVersionManager() = 0;
  virtual bool MgrSetNextStage(bool goonWork) = 0;
  virtual bool MgrCheckAppUpdate() = 0;
  virtual void MgrCancelUpdate() = 0;
  virtual std::int16_t MgrGetCurDataVersion() = 0;
  virtual std::uint32_t MgrGetVersionMgrLastError() = 0;
  virtual std::uint64_t MgrGetMemorySize() = 0;
  virtual std::uint32_t MgrGetActionDownloadSpeed() = 0;
  /// Delivers the callbacks that are due. Safe when a callback releases this manager.
  virtual bool MgrPoll() = 0;
  virtual void MgrSetIOSBGDownloadAttribute(bool bEnableCellularAccess, bool bEnableResumeData,
                                            std::uint32_t nSessionTimeout,
                                            std::uint32_t nRetry) = 0;
  virtual bool MgrGetSubpatchNewVesion(std::uint32_t subid, const std::string& version,
                                       std::uint64_t& filesize) = 0;
  /// Hands the package to the platform's installer; true when it took it.
  virtual bool InstallApk(const std::string& path) = 0;
  virtual void MgrDynamicAdjustPorvinSystemParameter(std::int32_t key, std::int32_t bufferSize,
                                                     const Bytes& configBuffer) = 0;
  virtual bool MgrGetProgressDetail(std::uint32_t& curStage, std::uint32_t& file_info,
                                    std::uint64_t& totalSize, std::uint64_t& nowSize) = 0;
};

class VersionMgr : public TovikMobileVersionMgrInterface {
 public:
  ~VersionMgr() override;
  bool MgrInitVersionManager(TovikMobileVersionCallBack& callBack, std::int32_t bufferSize,
                             const Bytes& configBuffer);
  bool MgrUnitVersionManager() override;
  bool MgrSetNextStage(bool goonWork) override;
  bool MgrCheckAppUpdate() override;
  void MgrCancelUpdate() override;
  std::int16_t MgrGetCurDataVersion() override;
  std::uint32_t MgrGetVersionMgrLastError() override;
  std::uint64_t MgrGetMemorySize() override;
  std::uint32_t MgrGetActionDownloadSpeed() override;
  bool MgrPoll() override;
  void MgrSetIOSBGDownloadAttribute(bool bEnableCellularAccess, bool bEnableResumeData,
                                    std::uint32_t nSessionTimeout, std::uint32_t nRetry) override;
  bool MgrGetSubpatchNewVesion(std::uint32_t subid, const std::string& version,
                               std::uint64_t& filesize) override;
  bool InstallApk(const std::string& path) override;
  void MgrDynamicAdjustPorvinSystemParameter(std::int32_t key, std::int32_t bufferSize,
                                             const Bytes& configBuffer) override;
  bool MgrGetProgressDetail(std::uint32_t& curStage, std::uint32_t& file_info,
                            std::uint64_t& totalSize, std::uint64_t& nowSize) override;

  /// Makes the native manager; false when it has one.
  bool Create();
  /// Ends and releases the native manager.
  void Release();
  std::uint64_t get_mVersionMgr() const { return mVersionMgr; }

 private:
  std::uint64_t mVersionMgr = 0;
};

/// Makes one version manager for one update run from its JSON configuration, and ends it.
class TovikMobileVersion : public Object {
 public:
  ~TovikMobileVersion() override;

  /// The existing manager when there is one; else a new one for `callbackImp`, or none when the
  /// native start fails (its last error is then kept).
  Ref<VersionMgr> CreateVersionMgr(const Ref<TovikMobileVersionCallBackInterface>& callbackImp,
                                   const std::string& config);
  void DeleteVersionMgr();
  std::uint32_t GetLastErr() const { return mLastErr; }
  Ref<VersionMgr> get_vMgr() const { return vMgr; }

 private:
  Ref<TovikMobileVersionCallBack> mCallback;
  Ref<VersionMgr> vMgr;
  std::uint32_t mLastErr = 0;
};

}  // namespace TovikMobile
