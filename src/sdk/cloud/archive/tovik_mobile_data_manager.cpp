#include "sdk/cloud/archive/tovik_mobile_data_manager.h"

#include <algorithm>
#include <cstring>

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"

namespace TovikMobile {

bool DataReader::Read(std::uint32_t fileId, std::uint64_t offset, Bytes& buff,
                      std::uint32_t& readlength) {
  if (handle_ == 0) return false;
  // The library writes as much as it is told: never more than the buffer holds.
  std::uint32_t length =
      std::min<std::uint64_t>(readlength, std::min<std::uint64_t>(buff.size(), UINT32_MAX));
  const bool read = NATIVE_CALL("nimbra", Read)(handle_, fileId, offset, buff.data(), &length);
  readlength = length;
  return read;
}

std::uint32_t DataReader::GetLastReaderError() {
  return handle_ ? NATIVE_CALL("nimbra", GetLastReaderError)(handle_) : 0;
}

std::optional<std::string> DataQuery::GetFileName(std::uint32_t fileId) {
  if (handle_ == 0) return std::nullopt;
  char* name = NATIVE_CALL("nimbra", GetIFileName)(handle_, fileId);
  if (!name) return std::nullopt;
  return NativeLibraries::TakeText(name);
}

std::uint32_t DataQuery::GetFileId(const std::string& fileName) {
  return handle_ ? NATIVE_CALL("nimbra", GetIFileId)(handle_, fileName.c_str()) : 0;
}

std::uint32_t DataQuery::GetFileSize(std::uint32_t fileId) {
  return handle_ ? NATIVE_CALL("nimbra", GetIFileSize)(handle_, fileId) : 0;
}

bool DataQuery::IsFileReady(std::uint32_t fileId) {
  return handle_ && NATIVE_CALL("nimbra", IsIFileReady)(handle_, fileId);
}

bool DataQuery::IsDirectory(std::uint32_t fileId) {
  return handle_ && NATIVE_CALL("nimbra", IsIFileDir)(handle_, fileId);
}

namespace {

void CopyOut(const NimbraFindFileInfo& from, const Ref<TOVIK_FIND_FILE_INFO>& to) {
  to->fileId = from.fileId;
  to->fileSize = from.fileSize;
  to->isDirectory = from.isDirectory;
}

}  // namespace

std::uint32_t DataQuery::TovikFindFirstFile(std::uint32_t fileId,
                                            const Ref<TOVIK_FIND_FILE_INFO>& info) {
  if (handle_ == 0 || !info) return 0;
  NimbraFindFileInfo found{};
  const std::uint32_t find = NATIVE_CALL("nimbra", TovikFindFirstFile)(handle_, fileId, &found);
  CopyOut(found, info);
  return find;
}

bool DataQuery::TovikFindNextFile(std::uint32_t findHandle, const Ref<TOVIK_FIND_FILE_INFO>& info) {
  if (handle_ == 0 || !info) return false;
  NimbraFindFileInfo found{};
  const bool next = NATIVE_CALL("nimbra", TovikFindNextFile)(handle_, findHandle, &found);
  CopyOut(found, info);
  return next;
}

bool DataQuery::TovikFindClose(std::uint32_t findHandle) {
  return handle_ && NATIVE_CALL("nimbra", TovikFindClose)(handle_, findHandle);
}

std::uint32_t DataQuery::GetWzqPackagesInfo(const Ref<TOVIK_PACKAGE_INFO>& info,
                                            std::uint32_t count) {
  if (handle_ == 0 || !info) return 0;
  // The record's names are fixed arrays on the library's side: shorter ones cannot hold a name.
  if (info->szPackageName.size() < TOVIK_PACKAGE_INFO::kNameSize ||
      info->szPackageFilePath.size() < TOVIK_PACKAGE_INFO::kNameSize) {
    return 0;
  }
  NimbraPackageInfo package{};
  // Room for one record is all there is.
  const std::uint32_t packages =
      NATIVE_CALL("nimbra", GetWzqPackagesInfo)(handle_, &package, std::min(count, 1u));
  if (count >= 1) {
    info->szPackageName.assign(package.szPackageName,
                               package.szPackageName + TOVIK_PACKAGE_INFO::kNameSize);
    info->szPackageFilePath.assign(package.szPackageFilePath,
                                   package.szPackageFilePath + TOVIK_PACKAGE_INFO::kNameSize);
    info->currentSize = package.currentSize;
    info->totalSize = package.totalSize;
  }
  return packages;
}

std::uint32_t DataQuery::GetLastDataQueryError() {
  return handle_ ? NATIVE_CALL("nimbra", GetLastDataQueryError)(handle_) : 0;
}

bool DataDownloader::Init(const Ref<TovikMobileDownloadCallbackInterface>& callback) {
  if (handle_ == 0) return false;
  callBack = New<DownloadCallBack>(callback);
  return NATIVE_CALL("nimbra", InitDataDownloader)(handle_, callBack->get_NativeHandle());
}

bool DataDownloader::StartDownload() {
  return handle_ && NATIVE_CALL("nimbra", StartDownload)(handle_);
}

bool DataDownloader::PauseDownload() {
  return handle_ && NATIVE_CALL("nimbra", PauseDownload)(handle_);
}

bool DataDownloader::ResumeDownload() {
  return handle_ && NATIVE_CALL("nimbra", ResumeDonload)(handle_);
}

bool DataDownloader::CancelDownload(std::uint32_t taskId) {
  return handle_ && NATIVE_CALL("nimbra", CancelDownload)(handle_, taskId);
}

std::uint32_t DataDownloader::GetDownloadSpeed() {
  return handle_ ? NATIVE_CALL("nimbra", GetDownloadSpeed)(handle_) : 0;
}

bool DataDownloader::SetDownloadSpeed(std::uint32_t downloadSpeed) {
  return handle_ && NATIVE_CALL("nimbra", SetDownloadSpeed)(handle_, downloadSpeed);
}

bool DataDownloader::DownloadWzqData(std::uint32_t fileId, std::uint8_t priority,
                                     std::uint32_t& taskId) {
  return handle_ && NATIVE_CALL("nimbra", DownloadWzqData)(handle_, fileId, priority, &taskId);
}

bool DataDownloader::DownloadLocalData(const std::string& downloadUrl, const std::string& savePath,
                                       std::uint8_t priority, std::uint32_t& taskID,
                                       bool bDoBrokenResume) {
  return handle_ &&
         NATIVE_CALL("nimbra", DownloadLocalData)(handle_, downloadUrl.c_str(), savePath.c_str(),
                                                  priority, &taskID, bDoBrokenResume ? 1 : 0);
}

bool DataDownloader::GetDownloadTaskInfo(std::uint32_t taskId, const Ref<DownloadInfo>& info) {
  if (handle_ == 0 || !info) return false;
  NimbraDownloadInfo progress{};
  const bool known = NATIVE_CALL("nimbra", GetDownloadTaskInfo)(handle_, taskId, &progress);
  info->needDownloadSize = progress.needDownloadSize;
  info->downloadSize = progress.downloadSize;
  info->fileSize = progress.fileSize;
  return known;
}

std::uint32_t DataDownloader::GetLastError() {
  return handle_ ? NATIVE_CALL("nimbra", GetLastDownloaderError)(handle_) : 0;
}

TovikMobileDataManager::TovikMobileDataManager()
    : handle_(NATIVE_CALL("nimbra", CreateDataManager)()) {}

TovikMobileDataManager::~TovikMobileDataManager() {
  if (handle_ != 0) NATIVE_CALL("nimbra", ReleaseDataManager)(handle_);
}

bool TovikMobileDataManager::Init(std::uint32_t bufferSize, const Bytes& configBuffer) {
  if (handle_ == 0) return false;
  // A count beyond the bytes would let the library read past them.
  const auto size = static_cast<std::uint32_t>(
      std::min<std::uint64_t>({bufferSize, configBuffer.size(), UINT32_MAX}));
  return NATIVE_CALL("nimbra", InitDataManager)(handle_, size, configBuffer.data());
}

bool TovikMobileDataManager::PollCallBack() {
  return handle_ && NATIVE_CALL("nimbra", DataMgrPollCallback)(handle_);
}

bool TovikMobileDataManager::Uninit() {
  return handle_ && NATIVE_CALL("nimbra", UnitDataManager)(handle_);
}

Ref<TovikMobileDataReaderInterface> TovikMobileDataManager::GetDataReader() {
  if (handle_ == 0) return nullptr;
  return New<DataReader>(NATIVE_CALL("nimbra", GetDataReader)(handle_));
}

Ref<TovikMobileDownloaderInterface> TovikMobileDataManager::GetDataDownloader(
    bool openProgressCallBack) {
  if (handle_ == 0) return nullptr;
  return New<DataDownloader>(
      NATIVE_CALL("nimbra", GetDataDownloader)(handle_, openProgressCallBack ? 1 : 0));
}

Ref<TovikMobileDataQueryInterface> TovikMobileDataManager::GetDataQuery() {
  if (handle_ == 0) return nullptr;
  return New<DataQuery>(NATIVE_CALL("nimbra", GetDataQuery)(handle_));
}

std::uint32_t TovikMobileDataManager::MgrGetDataMgrLastError() {
  return handle_ ? NATIVE_CALL("nimbra", GetLastDataMgrError)(handle_) : 0;
}

std::uint64_t TovikMobileDataManager::MgrGetMemorySize() {
  return handle_ ? NATIVE_CALL("nimbra", GetDataMgrMemorySize)(handle_) : 0;
}

Ref<TovikMobileDataMgrInterface> TovikMobileData::CreateDataMgr(const std::string& config) {
  const Ref<TovikMobileDataManager> manager = New<TovikMobileDataManager>();
  const Bytes bytes(config.begin(), config.end());
  return manager->Init(static_cast<std::uint32_t>(bytes.size()), bytes) ? manager : nullptr;
}

}  // namespace TovikMobile
