#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/archive/tovik_mobile_data_manager.h"

/// A read-only reader of one update-system archive for the version-update family: file ids,
/// names, sizes and reads, over the archive data manager. One thread.
namespace Nimbra::Porvin {

/// Where the archive is and how it opens.
class DataWzqInitInfo : public Object {
 public:
  bool isHasPwd = false;
  /// Goes to the library in the configuration and nowhere else.
  std::string password;
  std::uint64_t wzqFileSize = 0;
  std::string wzqpath;
  std::string wzqname;
};

class PorvinWzqDataImp : public Object {
 public:
  /// Opens the archive; true once the manager gives a query.
  bool Init(const Ref<DataWzqInitInfo>& initinfo);
  /// False without a manager, which is forgotten afterwards.
  bool Uninit();
  /// Every file counts as the newest.
  bool IsFileNewestInWzq(const std::string& fileName) {
    (void)fileName;
    return true;
  }
  /// All bits set without a manager.
  std::uint32_t GetLastError();
  std::optional<std::string> GetWzqPath(bool bWzqInAPK);
  std::optional<std::string> GetFileName(std::uint32_t fileId);
  /// All bits set without a manager.
  std::uint32_t GetFileId(const std::string& fileName);
  std::uint32_t GetFileSize(std::uint32_t fileId);
  bool IsDirectory(std::uint32_t fileId);
  /// At most `readlength` bytes and never more than `buff` holds; `readlength` becomes the
  /// bytes read.
  bool Read(std::uint32_t fileId, std::uint64_t offsetInFile, Bytes& buff,
            std::uint32_t& readlength);

  /// The manager's configuration for the record: a JSON text whose texts are escaped.
  static std::string ConfigText(const DataWzqInitInfo& info);

  Ref<TovikMobile::TovikMobileData> mFactory;
  Ref<TovikMobile::TovikMobileDataManager> mgr;
  Ref<TovikMobile::DataReader> mReader;
  Ref<TovikMobile::DataQuery> mFinder;
  Ref<DataWzqInitInfo> mInitinfo = New<DataWzqInitInfo>();
};

class PorvinWzqDataFactory {
 public:
  /// A new reader, kept as the last one made.
  static Ref<PorvinWzqDataImp> CreatePorvinDataMgr();

  inline static Ref<PorvinWzqDataImp> mPorvinDataWzqMgr;
};

}  // namespace Nimbra::Porvin
