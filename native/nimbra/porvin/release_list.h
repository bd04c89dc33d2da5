#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The file list of a release, as a release tree's "filelist.json" carries it:
///
///     {"version": "1.0.0.2",
///      "files": [{"path": "AssetsData/Config/a.json", "size": 12, "sha256": "…"}],
///      "app": {"version": "1.0.1", "min_version": "1.0.0", "path": "app/farm.apk",
///              "size": 9, "sha256": "…"}}
///
/// Paths are relative to the resource folder, or for "app" to the release tree. A list that
/// names any path outside, or the same path twice, is refused whole.

struct ReleaseFile {
  std::string path;
  uint64_t size = 0;
  std::string sha256;

  bool operator==(const ReleaseFile&) const = default;
};

/// The application package that a release offers.
struct AppPackage {
  std::string version;
  /// Older applications must update before they go on.
  std::string minVersion;
  std::string path;
  uint64_t size = 0;
  std::string sha256;
};

struct ReleaseList {
  std::string version;
  std::vector<ReleaseFile> files;
  std::optional<AppPackage> app;
};

/// Throws `FormatError` for a malformed or hostile list.
ReleaseList ParseReleaseList(std::string_view text);
/// "version" and "files" only.
std::string WriteReleaseList(const ReleaseList& list);

/// True for a relative path whose parts are all plain names.
bool IsCleanPath(std::string_view path);

/// Dotted version numbers, three or four parts; a missing fourth is 0. Throws `FormatError`.
using Version = std::array<uint16_t, 4>;
Version ParseVersion(std::string_view text);

/// True when the file has the entry's size and digest.
bool Matches(const std::string& path, const ReleaseFile& entry);
