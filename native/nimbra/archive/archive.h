#pragma once

// A zip archive opened for reading: its files and folders (those it lists and those its paths
// imply) by id, and reads at an offset. Not thread-safe; the entries hold one lock for all.

#include <zip.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Archive {
 public:
  struct Entry {
    std::string name;  // path inside the archive, folders without the trailing "/"
    uint64_t size = 0;
    bool folder = false;
    uint32_t parent = kRoot;
    std::optional<zip_uint64_t> index;  // none for an implied folder
  };
  static constexpr uint32_t kRoot = 0xFFFFFFFF;

  /// Throws `std::runtime_error` when the file is missing or not an archive. The password is
  /// used for encrypted entries and never written anywhere.
  Archive(const std::string& path, const std::optional<std::string>& password);
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  std::optional<uint32_t> IdOf(const std::string& name) const;
  /// Up to `*length` bytes of the file from `offset`; sets `*length` to what was read.
  bool Read(uint32_t id, uint64_t offset, uint8_t* buffer, uint32_t* length);
  const std::string& Path() const { return path_; }
  uint64_t FileSize() const { return fileSize_; }

 private:
  uint32_t FolderOf(const std::string& name);

  std::string path_;
  uint64_t fileSize_ = 0;
  zip_t* zip_ = nullptr;
  std::vector<Entry> entries_;
  std::map<std::string, uint32_t> ids_;
};
