#include "nimbra/archive/archive.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

Archive::Archive(const std::string& path, const std::optional<std::string>& password)
    : path_(path) {
  int error = 0;
  zip_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!zip_) throw std::runtime_error("cannot open the archive " + path);
  std::error_code ignored;
  fileSize_ = std::filesystem::file_size(path, ignored);
  if (password && !password->empty()) zip_set_default_password(zip_, password->c_str());
  const zip_int64_t count = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(zip_, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) continue;
    std::string name = stat.name;
    const bool folder = name.ends_with('/');
    if (folder) name.pop_back();
    // A name that climbs out, or an absolute one, is not listed.
    if (name.empty() || name.starts_with('/') || name == ".." || name.starts_with("../") ||
        name.find("/../") != std::string::npos || name.ends_with("/..")) {
      continue;
    }
    const size_t slash = name.rfind('/');
    const uint32_t parent = slash == std::string::npos ? kRoot : FolderOf(name.substr(0, slash));
    if (const auto known = ids_.find(name); known != ids_.end()) {
      if (folder) entries_[known->second].index = i;
      continue;
    }
    ids_[name] = static_cast<uint32_t>(entries_.size());
    entries_.push_back(
        {name, folder ? 0 : stat.size, folder, parent, std::optional<zip_uint64_t>(i)});
  }
}

Archive::~Archive() {
  if (zip_) zip_discard(zip_);
}

uint32_t Archive::FolderOf(const std::string& name) {
  if (const auto known = ids_.find(name); known != ids_.end()) return known->second;
  const size_t slash = name.rfind('/');
  const uint32_t parent = slash == std::string::npos ? kRoot : FolderOf(name.substr(0, slash));
  const auto id = static_cast<uint32_t>(entries_.size());
  ids_[name] = id;
  entries_.push_back({name, 0, true, parent, std::nullopt});
  return id;
}

std::optional<uint32_t> Archive::IdOf(const std::string& name) const {
  std::string key = name;
  while (key.ends_with('/')) key.pop_back();
  const auto found = ids_.find(key);
  if (found == ids_.end()) return std::nullopt;
  return found->second;
}

bool Archive::Read(uint32_t id, uint64_t offset, uint8_t* buffer, uint32_t* length) {
  if (!length || id >= entries_.size() || entries_[id].folder || !entries_[id].index) return false;
  if (*length > 0 && !buffer) return false;
  const Entry& entry = entries_[id];
  if (offset > entry.size) return false;
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(zip_, *entry.index, 0),
                                                         zip_fclose);
  if (!file) return false;
  // Compressed entries cannot seek: what lies before the offset is read and dropped.
  uint8_t skip[16384];
  for (uint64_t left = offset; left > 0;) {
    const zip_int64_t got = zip_fread(file.get(), skip, std::min<uint64_t>(left, sizeof skip));
    if (got <= 0) return false;
    left -= static_cast<uint64_t>(got);
  }
  const uint64_t wanted = std::min<uint64_t>(*length, entry.size - offset);
  uint64_t done = 0;
  while (done < wanted) {
    const zip_int64_t got = zip_fread(file.get(), buffer + done, wanted - done);
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<uint64_t>(got);
  }
  *length = static_cast<uint32_t>(done);
  return true;
}
