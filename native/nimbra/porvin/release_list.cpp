/*
 * Turns the JSON file list into checked structures and back, and compares files on the disk with
 * their entries. ParseReleaseList throws at the first fault in a version, digest or path, so a
 * caller never holds half a list. The downloader accepts or rejects parts with Matches, and the
 * release switch stores the output of WriteReleaseList in its installed record and parses it again
 * later.
 */
#include "nimbra/porvin/release_list.h"

#include <fmt/core.h>

#include <set>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/sha256.h"
#include "base/strings.h"
#include "nimbra/porvin/disk.h"

namespace {

// Lower case only, because digests are compared as text with lower-case hex.
bool IsDigest(const std::string& text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

const Json& Member(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) throw FormatError(fmt::format("the file list has no \"{}\"", name));
  return *found;
}

std::string Text(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  if (!value.is_string()) throw FormatError(fmt::format("\"{}\" is not a text", name));
  return value.get<std::string>();
}

uint64_t Size(const Json& object) {
  const Json& value = Member(object, "size");
  // Refuses -5 and 12.0 alike, as the JSON parser keeps negative and fractional numbers as other
  // types.
  if (!value.is_number_unsigned()) throw FormatError("\"size\" is not a size");
  return value.get<uint64_t>();
}

}  // namespace

bool IsCleanPath(std::string_view path) {
  if (!Files::StaysInside(path)) return false;
  // Empty and "." parts are refused because "a//b" and "./a/b" would be second spellings of "a/b",
  // and the duplicate and folder checks in ParseReleaseList compare text.
  for (const std::string& part : Strings::Split(path, "/")) {
    if (part.empty() || part == ".") return false;
  }
  return true;
}

ReleaseList ParseReleaseList(std::string_view text) {
  const Json document = ParseJson(text);
  if (!document.is_object()) throw FormatError("the file list is not an object");
  ReleaseList list;
  list.version = Text(document, "version");
  // Called for its check only; the list keeps the version as text.
  ParseVersion(list.version);
  const Json& files = Member(document, "files");
  if (!files.is_array()) throw FormatError("\"files\" is not a list");
  std::set<std::string> paths;
  for (const Json& file : files) {
    if (!file.is_object()) throw FormatError("a file entry is not an object");
    ReleaseFile entry{Text(file, "path"), Size(file), Text(file, "sha256")};
    if (!IsCleanPath(entry.path)) {
      throw FormatError(fmt::format("the file list names \"{}\", outside its folder", entry.path));
    }
    if (!IsDigest(entry.sha256)) throw FormatError("a digest is malformed");
    if (!paths.insert(entry.path).second) {
      throw FormatError(fmt::format("the file list names \"{}\" twice", entry.path));
    }
    list.files.push_back(std::move(entry));
  }
  // A file may not stand where another entry needs a folder.
  for (const std::string& path : paths) {
    // For "a/b/c" this looks up "a" and then "a/b". It has to wait until all paths are known,
    // since the clashing entry may come later in the list.
    for (size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
      if (paths.contains(path.substr(0, slash))) {
        throw FormatError(fmt::format("the file list names \"{}\" inside a file", path));
      }
    }
  }
  if (const auto app = document.find("app"); app != document.end() && !app->is_null()) {
    if (!app->is_object()) throw FormatError("\"app\" is not an object");
    AppPackage package{Text(*app, "version"), Text(*app, "min_version"), Text(*app, "path"),
                       Size(*app), Text(*app, "sha256")};
    ParseVersion(package.version);
    ParseVersion(package.minVersion);
    if (!IsCleanPath(package.path) || !IsDigest(package.sha256)) {
      throw FormatError("the application package entry is malformed");
    }
    list.app = std::move(package);
  }
  return list;
}

std::string WriteReleaseList(const ReleaseList& list) {
  Json files = Json::array();
  for (const ReleaseFile& file : list.files) {
    files.push_back({{"path", file.path}, {"size", file.size}, {"sha256", file.sha256}});
  }
  return WriteJson({{"version", list.version}, {"files", std::move(files)}});
}

Version ParseVersion(std::string_view text) {
  const std::vector<std::string> parts = Strings::Split(text, ".");
  if (parts.size() < 3 || parts.size() > 4) {
    throw FormatError(fmt::format("\"{}\" is not a version", text));
  }
  Version version{};
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty() || parts[i].find_first_not_of("0123456789") != std::string::npos) {
      throw FormatError(fmt::format("\"{}\" is not a version", text));
    }
    version[i] = Strings::Parse<uint16_t>(parts[i]);
  }
  return version;
}

bool Matches(const std::string& path, const ReleaseFile& entry) {
  // The cheap size check spares hashing a file of the wrong length.
  if (Disk::FileSize(path) != static_cast<int64_t>(entry.size)) return false;
  try {
    return Sha256OfFile(path) == entry.sha256;
  } catch (const FileError&) {
    // An unreadable file counts as no match, so a caller handles it like a spoiled one.
    return false;
  }
}
