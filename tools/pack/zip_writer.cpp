#include "pack/zip_writer.h"

#include <fmt/core.h>
#include <zip.h>

#include "base/error.h"
#include "base/scope_exit.h"

namespace fs = std::filesystem;

void WriteZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& files,
              const std::vector<std::pair<std::string, std::string>>& texts) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  const std::string temporary = file.string() + ".new";
  fs::remove(temporary);
  int error = 0;
  zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!archive) throw FileError(fmt::format("cannot create {} ({})", temporary, error));
  bool closed = false;
  const ScopeExit discard([&] {
    if (!closed) zip_discard(archive);
  });
  const auto add = [&](const std::string& name, zip_source_t* source) {
    if (!source) throw FileError(fmt::format("cannot read {}", name));
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      throw FileError(fmt::format("cannot add {}: {}", name, zip_strerror(archive)));
    }
    // 1980-01-01, the first time a zip can hold.
    zip_file_set_mtime(archive, index, 315532800, 0);
  };
  for (const auto& [name, path] : files) add(name, zip_source_file(archive, path.c_str(), 0, -1));
  for (const auto& [name, content] : texts) {
    add(name, zip_source_buffer(archive, content.data(), content.size(), 0));
  }
  if (zip_close(archive) != 0) throw FileError(fmt::format("cannot write {}", temporary));
  closed = true;
  fs::rename(temporary, file);
}
