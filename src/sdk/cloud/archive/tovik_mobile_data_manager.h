#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/archive/archive_records.h"
#include "sdk/cloud/archive/download_call_back.h"
#include "sdk/cloud/archive/tovik_mobile_data_interfaces.h"

/// The archive data wrappers over the library: each holds one native handle, zero when the
/// library gave none. One thread.
namespace TovikMobile {

class DataReader : public TovikMobileDataReaderInterface {
 public:
  DataReader() = default;
  explicit DataReader(std::uint64_t handle) : handle_(handle) {}

  bool Read(std::uint32_t fileId, std::uint64_t offset, Bytes& buff,
            std::uint32_t& readlength) override;
  std::uint32_t GetLastReaderError() override;

 private:
  std::uint64_t handle_ = 0;
};

class DataQuery : public TovikMobileDataQueryInterface {
 public:
  DataQuery() = default;
  explicit DataQuery(std::uint64_t handle) : handle_(handle) {}

  std::optional<std::string> GetFileName(std::uint32_t fileId) override;
  std::uint32_t GetFileId(const std::string& fileName) override;
  std::uint32_t GetFileSize(std::uint32_t fileId) override;
  bool IsFileReady(std::uint32_t fileId) override;
  bool IsDirectory(std::uint32_t fileId) override;
  std::uint32_t TovikFindFirstFile(std::uint32_t fileId,
                                   const Ref<TOVIK_FIND_FILE_INFO>& info) override;
  bool TovikFindNextFile(std::uint32_t findHandle, const Ref<TOVIK_FIND_FILE_INFO>& info) override;
  bool TovikFindClose(std::uint32_t findHandle) override;
  std::uint32_t GetWzqPackagesInfo(const Ref<TOVIK_PACKAGE_INFO>& info,
                                   std::uint32_t count) override;
  std::uint32_t GetLastDataQueryError() override;

 private:
  std::uint64_t handle_ = 0;
};

class DataDownloader : public TovikMobileDownloaderInterface {
 public:
  DataDownloader() = default;
  explicit DataDownloader(std::uint64_t handle) : handle_(handle) {}

  bool Init(const Ref<TovikMobileDownloadCallbackInterface>& callback) override;
  bool StartDownload() override;
  bool PauseDownload() override;
  bool ResumeDownload() override;
  bool CancelDownload(std::uint32_t taskId) override;
  std::uint32_t GetDownloadSpeed() override;
  bool SetDownloadSpeed(std::uint32_t downloadSpeed) override;
  bool DownloadWzqData(std::uint32_t fileId, std::uint8_t priority, std::uint32_t& taskId) override;
  bool DownloadLocalData(const std::string& downloadUrl, const std::string& savePath,
                         std::uint8_t priority, std::uint32_t& taskID,
                         bool bDoBrokenResume) override;
  bool GetDownloadTaskInfo(std::uint32_t taskId, const Ref<DownloadInfo>& info) override;
  std::uint32_t GetLastError() override;

  Ref<DownloadCallBack> callBack;

 private:
  std::uint64_t handle_ = 0;
};

class TovikMobileDataManager : public TovikMobileDataMgrInterface {
 public:
  TovikMobileDataManager();
  ~TovikMobileDataManager() override;

  bool Init(std::uint32_t bufferSize, const Bytes& configBuffer) override;
  bool PollCallBack() override;
  bool Uninit() override;
  Ref<TovikMobileDataReaderInterface> GetDataReader() override;
  Ref<TovikMobileDownloaderInterface> GetDataDownloader(bool openProgressCallBack) override;
  Ref<TovikMobileDataQueryInterface> GetDataQuery() override;
  std::uint32_t MgrGetDataMgrLastError() override;
  std::uint64_t MgrGetMemorySize() override;

 private:
  std::uint64_t handle_ = 0;
};

/// Makes data managers.
class TovikMobileData : public Object {
 public:
  /// A manager opened with the configuration, or none when it does not open.
  Ref<TovikMobileDataMgrInterface> CreateDataMgr(const std::string& config);
};

}  // namespace TovikMobile
