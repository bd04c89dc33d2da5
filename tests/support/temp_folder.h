#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/error.h"

/// A fresh folder that is removed, with everything in it, at the end of the scope.
class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / "farm-test-XXXXXX") {
    if (!mkdtemp(path_.data())) throw FileError("cannot create " + path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
