#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct zip;

/// The resource archive that ships in the application package: a zip of the first release's
/// files with its "filelist.json". An archive naming any path outside its folder is refused
/// whole, before anything is extracted. Used by one thread at a time.
class FirstArchive {
 public:
  /// Throws `UpdateFailure` when the archive is missing, unreadable or hostile.
  FirstArchive(const std::string& path, uint32_t component);
  FirstArchive(const FirstArchive&) = delete;
  FirstArchive& operator=(const FirstArchive&) = delete;
  ~FirstArchive();

  /// The content of an entry, or none when it has no such entry.
  std::optional<std::string> Read(const std::string& name);
  /// Writes an entry to a file through the counted disk steps; an entry that grows past
  /// `maxSize` fails its check without filling the disk.
  void Extract(const std::string& name, const std::string& target, uint64_t maxSize);

 private:
  zip* archive_;
  uint32_t component_;
};
