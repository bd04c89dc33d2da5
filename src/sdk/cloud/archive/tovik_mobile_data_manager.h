#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/archive/archive_records.h"
#include "sdk/cloud/archive/download_call_back.h"

/// The update system's archive data: a manager that opens one archive named by its JSON
/// configuration, and over it a reader, a query and a downloader. Each wrapper holds one native
/// handle and gives false, 0 or none for every operation while the handle is zero. One thread.
namespace TovikMobile {

class DataReader : public Object {
 public:
  DataReader() = default;
  explicit DataReader(std::uint64_t handle) : handle_(handle) {}

  /// Reads at most `readlength` bytes, and never more than `buff` holds, from `offset`;
  /// `readlength` becomes the bytes read.
  bool Read(std::uint32_t fileId, std::uint64_t offset, Bytes& buff, std::uint32_t& readlength);
  std::uint32_t GetLastReaderError();

 private:
  std::uint64_t handle_ = 0;
};

class DataQuery : public Object {
 public:
  DataQuery() = default;
  explicit DataQuery(std::uint64_t handle) : handle_(handle) {}

  std::optional<std::string> GetFileName(std::uint32_t fileId);
  std::uint32_t GetFileId(const std::string& fileName);
  std::uint32_t GetFileSize(std::uint32_t fileId);
  bool IsFileReady(std::uint32_t fileId);
  bool IsDirectory(std::uint32_t fileId);
  /// A find handle, or 0; `info` holds the first entry.
  std::uint32_t TovikFindFirstFile(std::uint32_t fileId, const Ref<TOVIK_FIND_FILE_INFO>& info);
  bool TovikFindNextFile(std::uint32_t findHandle, const Ref<TOVIK_FIND_FILE_INFO>& info);
  bool TovikFindClose(std::uint32_t findHandle);
  /// The number of packages; `info` holds the first. The native side is given room for one.
  std::uint32_t GetWzqPackagesInfo(const Ref<TOVIK_PACKAGE_INFO>& info, std::uint32_t count);
  std::uint32_t GetLastDataQueryError();

 private:
  std::uint64_t handle_ = 0;
};

class DataDownloader : public Object {
 public:
  DataDownloader() = default;
  explicit DataDownloader(std::uint64_t handle) : handle_(handle) {}

  bool Init(const Ref<TovikMobileDownloadCallbackInterface>& callback);
  bool StartDownload();
  bool PauseDownload();
  bool ResumeDownload();
  bool CancelDownload(std::uint32_t taskId);
  std::uint32_t GetDownloadSpeed();
  bool SetDownloadSpeed(std::uint32_t downloadSpeed);
  bool DownloadWzqData(std::uint32_t fileId, std::uint8_t priority, std::uint32_t& taskId);
  bool DownloadLocalData(const std::string& downloadUrl, const std::string& savePath,
                         std::uint8_t priority, std::uint32_t& taskID, bool bDoBrokenResume);
  bool GetDownloadTaskInfo(std::uint32_t taskId, const Ref<DownloadInfo>& info);
  std::uint32_t GetLastError();

  Ref<DownloadCallBack> callBack;

 private:
  std::uint64_t handle_ = 0;
};

class TovikMobileDataManager : public Object {
 public:
  TovikMobileDataManager();
  ~TovikMobileDataManager() override;

  bool Init(std::uint32_t bufferSize, const Bytes& configBuffer);
  bool PollCallBack();
  bool Uninit();
  Ref<DataReader> GetDataReader();
  Ref<DataDownloader> GetDataDownloader(bool openProgressCallBack);
  Ref<DataQuery> GetDataQuery();
  std::uint32_t MgrGetDataMgrLastError();
  std::uint64_t MgrGetMemorySize();

 private:
  std::uint64_t handle_ = 0;
};

/// Makes data managers.
class TovikMobileData : public Object {
 public:
  /// A manager opened with the configuration, or none when it does not open.
  Ref<TovikMobileDataManager> CreateDataMgr(const std::string& config);
};

}  // namespace TovikMobile
