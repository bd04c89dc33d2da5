/*
 * Drives one native version manager through a 64-bit handle, where 0 means there is none. The
 * calls that use the handle test it first, so native code is not entered without one.
 * TovikMobileVersion sets up a run in order: native manager, callback object, then initialisation
 * with the configuration bytes. From then on polling is what lets callbacks arrive, and teardown
 * runs in the reverse order, with the callback object deleted last.
 */
#include "sdk/cloud/tovik/version_mgr.h"

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "sdk/cloud/porvin/porvin_function.h"

namespace TovikMobile {

VersionMgr::~VersionMgr() { Release(); }

bool VersionMgr::Create() {
  // A second call while a handle is held gives false and keeps that handle, which would otherwise
  // be overwritten and never released.
  if (mVersionMgr) return false;
  mVersionMgr = NATIVE_CALL("nimbra", CreateVersionManager)();
  return mVersionMgr != 0;
}

void VersionMgr::Release() {
  if (!mVersionMgr) return;
  // The field is zeroed before the native call runs, so a repeated Release, such as the
  // destructor's after an explicit one, finds 0 and returns.
  NATIVE_CALL("nimbra", ReleaseVersionManager)(std::exchange(mVersionMgr, 0));
}

bool VersionMgr::MgrInitVersionManager(TovikMobileVersionCallBack& callBack,
                                       std::int32_t bufferSize, const Bytes& configBuffer) {
  if (!mVersionMgr) return false;
  // The size passed on never exceeds the array and is never negative: with 40 bytes, a bufferSize
  // of 100 gives 40 and one of -5 gives 0.
  const auto size = static_cast<std::int32_t>(std::min<std::int64_t>(
      std::max<std::int32_t>(bufferSize, 0), static_cast<std::int64_t>(configBuffer.size())));
  return NATIVE_CALL("nimbra", InitVersionMgr)(mVersionMgr, callBack.CreateCppVersionInfoCallBack(),
                                               size, configBuffer.data());
}

bool VersionMgr::MgrUnitVersionManager() {
  return mVersionMgr && NATIVE_CALL("nimbra", UnitVersionMgr)(mVersionMgr);
}

bool VersionMgr::MgrSetNextStage(bool goonWork) {
  return mVersionMgr && NATIVE_CALL("nimbra", SetNextStage)(mVersionMgr, goonWork);
}

bool VersionMgr::MgrCheckAppUpdate() {
  return mVersionMgr && NATIVE_CALL("nimbra", CheckAppUpdate)(mVersionMgr);
}

void VersionMgr::MgrCancelUpdate() {
  if (mVersionMgr) NATIVE_CALL("nimbra", CancelUpdate)(mVersionMgr);
}

std::int16_t VersionMgr::MgrGetCurDataVersion() {
  return mVersionMgr ? NATIVE_CALL("nimbra", GetCurDataVersion)(mVersionMgr) : std::int16_t{0};
}

std::uint32_t VersionMgr::MgrGetVersionMgrLastError() {
  return mVersionMgr ? NATIVE_CALL("nimbra", GetVersionMgrLastError)(mVersionMgr) : 1;
}

std::uint64_t VersionMgr::MgrGetMemorySize() {
  return mVersionMgr ? NATIVE_CALL("nimbra", GetMemorySize)(mVersionMgr) : 0;
}

std::uint32_t VersionMgr::MgrGetActionDownloadSpeed() {
  return mVersionMgr ? NATIVE_CALL("nimbra", GetActionDownloadSpeed)(mVersionMgr) : 0;
}

// True means that the native poll ran, not that a callback was delivered.
bool VersionMgr::MgrPoll() {
  if (!mVersionMgr) return false;
  // A callback may release this manager, and with it the last reference to it.
  const Ref<VersionMgr> self = RefTo(this);
  // A callback may call Release during the poll, which zeroes the field; the local copy does not
  // change.
  const std::uint64_t handle = mVersionMgr;
  NATIVE_CALL("nimbra", PoolVersionManager)(handle);
  return true;
}

void VersionMgr::MgrSetIOSBGDownloadAttribute(bool bEnableCellularAccess, bool bEnableResumeData,
                                              std::uint32_t nSessionTimeout, std::uint32_t nRetry) {
  if (!mVersionMgr) return;
  NATIVE_CALL("nimbra", VersionManagerSetIOSBGDownloadAttribute)(
      mVersionMgr, bEnableCellularAccess, bEnableResumeData, nSessionTimeout, nRetry);
}

bool VersionMgr::MgrGetSubpatchNewVesion(std::uint32_t subid, const std::string& version,
                                         std::uint64_t& filesize) {
  if (!mVersionMgr) return false;
  return NATIVE_CALL("nimbra", GetSubpatchNewVesion)(mVersionMgr, subid, version.c_str(),
                                                     &filesize);
}

bool VersionMgr::InstallApk(const std::string& path) {
  // Needs no native handle; a result of 0 counts as success.
  return Nimbra::Porvin::PorvinFunction::InstallApk(path) == 0;
}

void VersionMgr::MgrDynamicAdjustPorvinSystemParameter(std::int32_t key, std::int32_t bufferSize,
                                                       const Bytes& configBuffer) {
  if (!mVersionMgr) return;
  const auto size = static_cast<std::int32_t>(std::min<std::int64_t>(
      std::max<std::int32_t>(bufferSize, 0), static_cast<std::int64_t>(configBuffer.size())));
  NATIVE_CALL("nimbra", DynamicAdjustPorvinSystemParameter)(mVersionMgr, key, size,
                                                            configBuffer.data());
}

bool VersionMgr::MgrGetProgressDetail(std::uint32_t& curStage, std::uint32_t& file_info,
                                      std::uint64_t& totalSize, std::uint64_t& nowSize) {
  // Without a handle the four output arguments keep the values the caller gave them.
  if (!mVersionMgr) return false;
  return NATIVE_CALL("nimbra", GetProgressDetail)(mVersionMgr, &curStage, &file_info, &totalSize,
                                                  &nowSize);
}

TovikMobileVersion::~TovikMobileVersion() { DeleteVersionMgr(); }

Ref<VersionMgr> TovikMobileVersion::CreateVersionMgr(
    const Ref<TovikMobileVersionCallBackInterface>& callbackImp, const std::string& config) {
  if (vMgr) return vMgr;
  vMgr = New<VersionMgr>();
  // The result is not tested here: if no handle was made, the initialisation below gives false and
  // the last error reads as 1.
  vMgr->Create();
  mCallback = New<TovikMobileVersionCallBack>(callbackImp);
  mCallback->CreateCppVersionInfoCallBack();
  const Bytes bytes = ToBytes(config);
  if (vMgr->MgrInitVersionManager(*mCallback, static_cast<std::int32_t>(bytes.size()), bytes)) {
    return vMgr;
  }
  // Read while the manager still holds its handle, since after a Release this would give 1
  // whatever the cause.
  mLastErr = vMgr->MgrGetVersionMgrLastError();
  return nullptr;
}

void TovikMobileVersion::DeleteVersionMgr() {
  // The member is emptied first, so a nested or later call finds nothing to end, while the local
  // reference keeps the manager alive through both steps.
  if (const Ref<VersionMgr> manager = std::exchange(vMgr, nullptr)) {
    // Has to precede Release, because without a handle it returns false and does nothing.
    manager->MgrUnitVersionManager();
    manager->Release();
  }
  // The native manager was given this callback object's pointer, so the object goes only after the
  // manager is released.
  if (const Ref<TovikMobileVersionCallBack> bridge = std::exchange(mCallback, nullptr)) {
    bridge->DeleteCppVersionCallBack();
  }
}

}  // namespace TovikMobile
