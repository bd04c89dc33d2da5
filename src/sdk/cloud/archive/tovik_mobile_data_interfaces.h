#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "reflect/object.h"
#include "sdk/cloud/archive/archive_records.h"
#include "sdk/cloud/archive/download_call_back.h"

/// The update system's archive data: a manager that opens one archive named by its JSON
/// configuration, and over it a reader, a query and a downloader. Every operation gives false, 0
/// or none while the native object behind it is missing. One thread; download callbacks arrive
/// inside the manager's `PollCallBack`.
namespace TovikMobile {

class TovikMobileDataReaderInterface : public Object {
 public:
  /// Reads at most `readlength` bytes, and never more than `buff` holds, from `offset`;
  /// `readlength` becomes the bytes read.
  virtual bool Read(std::uint32_t fileId, std::uint64_t offset, Bytes& buff,
                    std::uint32_t& readlength) = 0;
  virtual std::uint32_t GetLastReaderError() = 0;
};

class TovikMobileDataQueryInterface : public Object {
 public:
  virtual std::optional<std::string> GetFileName(std::uint32_t fileId) = 0;
  virtual std::uint32_t GetFileId(const std::string& fileName) = 0;
  virtual std::uint32_t GetFileSize(std::uint32_t fileId) = 0;
  virtual bool IsFileReady(std::uint32_t fileId) = 0;
  virtual bool IsDirectory(std::uint32_t fileId) = 0;
  /// A find handle, or 0; `info` holds the first entry.
  virtual std::uint32_t TovikFindFirstFile(std::uint32_t fileId,
                                           const Ref<TOVIK_FIND_FILE_INFO>& info) = 0;
  /// `info` holds the next entry; false after the last.
  virtual bool TovikFindNextFile(std::uint32_t findHandle,
                                 const Ref<TOVIK_FIND_FILE_INFO>& info) = 0;
  virtual bool TovikFindClose(std::uint32_t findHandle) = 0;
  /// The number of packages; `info` holds the first. The native side is given room for one; 0
  /// without a call when a name array of `info` is shorter than the 260 bytes of a name.
  virtual std::uint32_t GetWzqPackagesInfo(const Ref<TOVIK_PACKAGE_INFO>& info,
                                           std::uint32_t count) = 0;
  virtual std::uint32_t GetLastDataQueryError() = 0;
};

class TovikMobileDownloaderInterface : public Object {
 public:
  /// `callback` hears every task of this downloader from now on.
  virtual bool Init(const Ref<TovikMobileDownloadCallbackInterface>& callback) = 0;
  virtual bool StartDownload() = 0;
  virtual bool PauseDownload() = 0;
  virtual bool ResumeDownload() = 0;
  virtual bool CancelDownload(std::uint32_t taskId) = 0;
  /// Bytes per second.
  virtual std::uint32_t GetDownloadSpeed() = 0;
  virtual bool SetDownloadSpeed(std::uint32_t downloadSpeed) = 0;
  /// Fetches one file of the archive; `taskId` becomes its task.
  virtual bool DownloadWzqData(std::uint32_t fileId, std::uint8_t priority,
                               std::uint32_t& taskId) = 0;
  /// Fetches `downloadUrl` into `savePath`; `taskID` becomes its task.
  virtual bool DownloadLocalData(const std::string& downloadUrl, const std::string& savePath,
                                 std::uint8_t priority, std::uint32_t& taskID,
                                 bool bDoBrokenResume) = 0;
  virtual bool GetDownloadTaskInfo(std::uint32_t taskId, const Ref<DownloadInfo>& info) = 0;
  virtual std::uint32_t GetLastError() = 0;
};

class TovikMobileDataMgrInterface : public Object {
 public:
  /// Opens the archive that `configBuffer`, a JSON text, names.
  virtual bool Init(std::uint32_t bufferSize, const Bytes& configBuffer) = 0;
  /// Delivers the downloads' callbacks.
  virtual bool PollCallBack() = 0;
  virtual bool Uninit() = 0;
  virtual Ref<TovikMobileDataReaderInterface> GetDataReader() = 0;
  virtual Ref<TovikMobileDownloaderInterface> GetDataDownloader(bool openProgressCallBack) = 0;
  virtual Ref<TovikMobileDataQueryInterface> GetDataQuery() = 0;
  virtual std::uint32_t MgrGetDataMgrLastError() = 0;
  virtual std::uint64_t MgrGetMemorySize() = 0;
};

}  // namespace TovikMobile
