#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// The archive data manager's records as scripts hold them: an entry of the file walk, a package
/// and a download's progress. Each is filled from, or copied to, the native record of its name.
namespace TovikMobile {

class TOVIK_FIND_FILE_INFO : public Object {
 public:
  std::uint32_t fileId = 0;
  std::uint32_t fileSize = 0;
  std::uint8_t isDirectory = 0;
};

class TOVIK_PACKAGE_INFO : public Object {
 public:
  static constexpr size_t kNameSize = 260;

  Bytes szPackageName = Bytes(kNameSize);
  Bytes szPackageFilePath = Bytes(kNameSize);
  std::uint64_t currentSize = 0;
  std::uint64_t totalSize = 0;
};

class DownloadInfo : public Object {
 public:
  std::uint64_t needDownloadSize = 0;
  std::uint64_t downloadSize = 0;
  std::uint64_t fileSize = 0;
};

}  // namespace TovikMobile
