#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/archive/i_porvin_wzq_data_interface.h"
#include "sdk/cloud/archive/tovik_mobile_data_manager.h"

/// The archive reader over the archive data manager. One thread.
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

class PorvinWzqDataImp : public IPorvinWzqDataInterface {
 public:
  bool Init(const Ref<DataWzqInitInfo>& initinfo) override;
  bool Uninit() override;
  /// Every file counts as the newest.
  bool IsFileNewestInWzq(const std::string& fileName) override {
    (void)fileName;
    return true;
  }
  std::uint32_t GetLastError() override;
  std::optional<std::string> GetWzqPath(bool bWzqInAPK) override;
  std::optional<std::string> GetFileName(std::uint32_t fileId) override;
  std::uint32_t GetFileId(const std::string& fileName) override;
  std::uint32_t GetFileSize(std::uint32_t fileId) override;
  bool IsDirectory(std::uint32_t fileId) override;
  bool Read(std::uint32_t fileId, std::uint64_t offsetInFile, Bytes& buff,
            std::uint32_t& readlength) override;

  /// The manager's configuration for the record: a JSON text whose texts are escaped.
  static std::string ConfigText(const DataWzqInitInfo& info);

  Ref<TovikMobile::TovikMobileData> mFactory;
  Ref<TovikMobile::TovikMobileDataMgrInterface> mgr;
  Ref<TovikMobile::TovikMobileDataReaderInterface> mReader;
  Ref<TovikMobile::TovikMobileDataQueryInterface> mFinder;
  Ref<DataWzqInitInfo> mInitinfo = New<DataWzqInitInfo>();
};

class PorvinWzqDataFactory {
 public:
  /// A new reader, kept as the last one made.
  static Ref<PorvinWzqDataImp> CreatePorvinDataMgr();

  inline static Ref<PorvinWzqDataImp> mPorvinDataWzqMgr;
};

}  // namespace Nimbra::Porvin
