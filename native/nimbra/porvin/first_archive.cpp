/*
 * Reads single entries out of a zip through libzip, either into memory or into a file. The
 * constructor opens the archive and checks every entry name before Read or Extract can run, so
 * those two look names up without checking them again. All of them share one open handle, which
 * the destructor discards without writing to the archive.
 */
#include "nimbra/porvin/first_archive.h"

#include <fmt/core.h>
#include <zip.h>

#include "base/error.h"
#include "nimbra/porvin/disk.h"
#include "nimbra/porvin/release_list.h"
#include "nimbra/porvin/update_error.h"

FirstArchive::FirstArchive(const std::string& path, uint32_t component) : component_(component) {
  int error = 0;
  archive_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive_) {
    throw UpdateFailure(UpdateError::Module(component, UpdateError::kMissingArchive),
                        fmt::format("cannot open the archive {} ({})", path, error));
  }
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    std::string name = zip_get_name(archive_, i, 0) ? zip_get_name(archive_, i, 0) : "";
    // Folder entries such as "Config/" end in a slash, which would count as an empty last part and
    // be refused.
    if (name.ends_with('/')) name.pop_back();
    if (!IsCleanPath(name)) {
      // The destructor does not run when a constructor throws, so the handle is given back here.
      zip_discard(archive_);
      throw UpdateFailure(
          UpdateError::Module(component, UpdateError::kMalformedList),
          fmt::format("the archive {} names \"{}\", outside its folder", path, name));
    }
  }
}

FirstArchive::~FirstArchive() { zip_discard(archive_); }

std::optional<std::string> FirstArchive::Read(const std::string& name) {
  zip_stat_t status;
  if (zip_stat(archive_, name.c_str(), 0, &status) != 0) return std::nullopt;
  zip_file_t* file = zip_fopen(archive_, name.c_str(), 0);
  if (!file) return std::nullopt;
  std::string content;
  char buffer[65536];
  zip_int64_t count = 0;
  while ((count = zip_fread(file, buffer, sizeof buffer)) > 0) content.append(buffer, count);
  zip_fclose(file);
  // A negative count is a read error, so a half-read text is dropped and not returned as the
  // content.
  if (count < 0) {
    throw UpdateFailure(UpdateError::Module(component_, UpdateError::kMissingArchive),
                        fmt::format("cannot read {} from the archive", name));
  }
  return content;
}

void FirstArchive::Extract(const std::string& name, const std::string& target, uint64_t maxSize) {
  zip_file_t* file = zip_fopen(archive_, name.c_str(), 0);
  if (!file) {
    throw UpdateFailure(UpdateError::Module(component_, UpdateError::kMissingArchive),
                        fmt::format("the archive has no {}", name));
  }
  struct Closer {
    zip_file_t* file;
    ~Closer() { zip_fclose(file); }
  } closer{file};
  Disk::Appender out(target, true);
  char buffer[65536];
  zip_int64_t count = 0;
  while ((count = zip_fread(file, buffer, sizeof buffer)) > 0) {
    // If the reads give 65536 and then 34465 bytes against a limit of 100000, the second is
    // refused unwritten and 65536 bytes stay in the target. A shorter entry passes, and the digest
    // is not looked at here.
    if (out.Size() + count > maxSize) {
      throw UpdateFailure(UpdateError::Module(component_, UpdateError::kDigestMismatch),
                          fmt::format("{} in the archive is larger than its list says", name));
    }
    out.Write(buffer, count);
  }
  if (count < 0) {
    throw UpdateFailure(UpdateError::Module(component_, UpdateError::kMissingArchive),
                        fmt::format("cannot read {} from the archive", name));
  }
  out.Sync();
}
