#pragma once

#include <zip.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/error.h"

/// Writes a bundle file holding `files` (path inside the bundle to content), as the packer does.
inline void WriteBundle(const std::string& path, const std::map<std::string, std::string>& files) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) throw FileError("cannot create " + path);
  for (const auto& [file, content] : files) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (zip_file_add(archive, file.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      throw FileError("cannot add " + file + " to " + path);
    }
  }
  if (zip_close(archive) != 0) throw FileError("cannot write " + path);
}
