/*
 * Reads one archive through a data manager that Init creates from a JSON configuration. Init takes
 * a reader and a query object from that manager, and the file operations forward to them. Uninit
 * drops only the manager, so each forwarding call tests `mgr` before the object it uses.
 */
#include "sdk/cloud/archive/porvin_wzq_data_imp.h"

#include "base/json.h"
#include "sdk/cloud/porvin/porvin_function.h"

namespace Nimbra::Porvin {

namespace {
constexpr std::uint32_t kNone = 0xFFFFFFFF;
}  // namespace

std::string PorvinWzqDataImp::ConfigText(const DataWzqInitInfo& info) {
  // The file list holds this one archive, marked read-only; its path serves as both `filepath` and
  // `url`.
  const Json config = {
      {"wzq",
       {{"filelist", Json::array({{{"filemetaurl", ""},
                                   {"filename", info.wzqname},
                                   {"filepath", info.wzqpath},
                                   {"filesize", info.wzqFileSize},
                                   {"readonly", true},
                                   {"resfilename", ""},
                                   {"url", info.wzqpath}}})},
        {"haswzq", true},
        {"password", {{"haspassword", info.isHasPwd}, {"value", info.password}}}}}};
  return config.dump(1, '\t');
}

bool PorvinWzqDataImp::Init(const Ref<DataWzqInitInfo>& initinfo) {
  mFactory = New<TovikMobile::TovikMobileData>();
  // Copied into the reader's own record, so later changes to `initinfo` have no effect here; null
  // keeps the values of the previous Init, or the defaults.
  if (initinfo) {
    mInitinfo->wzqname = initinfo->wzqname;
    mInitinfo->wzqpath = initinfo->wzqpath;
    mInitinfo->wzqFileSize = initinfo->wzqFileSize;
    mInitinfo->isHasPwd = initinfo->isHasPwd;
    mInitinfo->password = initinfo->password;
  }
  mgr = mFactory->CreateDataMgr(ConfigText(*mInitinfo));
  if (!mgr) return false;
  mReader = mgr->GetDataReader();
  // Failing here leaves `mgr` set, so GetLastError can still ask it for the error.
  if (!mReader) return false;
  mFinder = mgr->GetDataQuery();
  return static_cast<bool>(mFinder);
}

bool PorvinWzqDataImp::Uninit() {
  if (!mgr) return false;
  const bool done = mgr->Uninit();
  // Cleared even when the manager reports failure, so a second Uninit returns false.
  mgr = nullptr;
  return done;
}

std::uint32_t PorvinWzqDataImp::GetLastError() {
  return mgr ? mgr->MgrGetDataMgrLastError() : kNone;
}

std::optional<std::string> PorvinWzqDataImp::GetWzqPath(bool bWzqInAPK) {
  return PorvinFunction::GetFirstExtractWzqPath(bWzqInAPK, true);
}

std::optional<std::string> PorvinWzqDataImp::GetFileName(std::uint32_t fileId) {
  if (!mgr || !mFinder) return std::nullopt;
  return mFinder->GetFileName(fileId);
}

std::uint32_t PorvinWzqDataImp::GetFileId(const std::string& fileName) {
  return mgr && mFinder ? mFinder->GetFileId(fileName) : kNone;
}

std::uint32_t PorvinWzqDataImp::GetFileSize(std::uint32_t fileId) {
  return mgr && mFinder ? mFinder->GetFileSize(fileId) : kNone;
}

bool PorvinWzqDataImp::IsDirectory(std::uint32_t fileId) {
  return mgr && mFinder && mFinder->IsDirectory(fileId);
}

bool PorvinWzqDataImp::Read(std::uint32_t fileId, std::uint64_t offsetInFile, Bytes& buff,
                            std::uint32_t& readlength) {
  // When the archive is not open, `buff` and `readlength` keep their old values, so check the
  // result before using them.
  return mgr && mReader && mReader->Read(fileId, offsetInFile, buff, readlength);
}

Ref<PorvinWzqDataImp> PorvinWzqDataFactory::CreatePorvinDataMgr() {
  mPorvinDataWzqMgr = New<PorvinWzqDataImp>();
  return mPorvinDataWzqMgr;
}

}  // namespace Nimbra::Porvin
