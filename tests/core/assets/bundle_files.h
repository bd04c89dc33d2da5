#pragma once

#include <map>
#include <string>

#include "support/zip_file.h"

/// Writes a bundle file holding `files` (path inside the bundle to content), as the packer does.
inline void WriteBundle(const std::string& path, const std::map<std::string, std::string>& files) {
  WriteZip(path, {files.begin(), files.end()});
}
