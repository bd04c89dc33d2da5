#pragma once

#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"

/// How `WriteZip` stores its members.
struct ZipOptions {
  /// Seals each member with AES-256 under this password.
  const char* password = nullptr;
  /// Leaves the members uncompressed, so that a test can find their bytes and damage them.
  bool stored = false;
};

/// Writes the zip `path` holding `files` (the name inside, then the content), over whatever was
/// there, making its folder when missing. Throws `FileError` when the library refuses.
inline void WriteZip(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& files,
                     const ZipOptions& options = {}) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) throw FileError("cannot create " + path);
  for (const auto& [name, content] : files) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      throw FileError("cannot add " + name + " to " + path);
    }
    if (options.stored) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    if (options.password) zip_file_set_encryption(archive, index, ZIP_EM_AES_256, options.password);
  }
  if (zip_close(archive) != 0) throw FileError("cannot write " + path);
}
