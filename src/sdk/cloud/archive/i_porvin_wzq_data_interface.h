#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "reflect/object.h"

/// A read-only reader of one update-system archive for the version-update family: file ids,
/// names, sizes and reads. One thread.
namespace Nimbra::Porvin {

class DataWzqInitInfo;

class IPorvinWzqDataInterface : public Object {
 public:
  /// Opens the archive; true once it can be queried.
  virtual bool Init(const Ref<DataWzqInitInfo>& initinfo) = 0;
  /// False when it was not open.
  virtual bool Uninit() = 0;
  /// Whether the archive holds the newest form of the file.
  virtual bool IsFileNewestInWzq(const std::string& fileName) = 0;
  /// All bits set when it is not open.
  virtual std::uint32_t GetLastError() = 0;
  /// Where the first-run archive is.
  virtual std::optional<std::string> GetWzqPath(bool bWzqInAPK) = 0;
  virtual std::optional<std::string> GetFileName(std::uint32_t fileId) = 0;
  /// All bits set when it is not open.
  virtual std::uint32_t GetFileId(const std::string& fileName) = 0;
  /// All bits set when it is not open.
  virtual std::uint32_t GetFileSize(std::uint32_t fileId) = 0;
  virtual bool IsDirectory(std::uint32_t fileId) = 0;
  /// At most `readlength` bytes and never more than `buff` holds; `readlength` becomes the
  /// bytes read.
  virtual bool Read(std::uint32_t fileId, std::uint64_t offsetInFile, Bytes& buff,
                    std::uint32_t& readlength) = 0;
};

}  // namespace Nimbra::Porvin
