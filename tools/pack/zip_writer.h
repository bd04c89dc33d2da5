#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

/// Writes the zip `file`: first `files` (the name inside, then the file it is read from), then
/// `texts` (the name inside, then its content). Every member carries one fixed time, so that the
/// same input gives the same zip from build to build. The zip is written beside its target and
/// renamed over it, so a reader never sees half of one. Throws `FileError`.
void WriteZip(const std::filesystem::path& file,
              const std::vector<std::pair<std::string, std::string>>& files,
              const std::vector<std::pair<std::string, std::string>>& texts);
