#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nimbra/porvin/release_switch.h"

/// One run of the version manager, as its JSON configuration document describes it. Every kind
/// of run that the library carries out maps onto four kinds of work; the others are refused.
struct UpdateConfig {
  enum class Kind {
    /// Checks the application version and downloads a newer package.
    Program,
    /// Checks the resource version and brings the resource folder to the server's release.
    Source,
    /// Checks every resource file's digest against the server's release and repairs.
    Check,
    /// Installs the release of the packaged first archive.
    FirstExtract,
  };
  enum class Extract { All = 1, Part = 2, Fix = 3 };

  Kind kind = Kind::Program;
  /// The release tree on the update server.
  std::string serverUrl;
  std::string appVersion;
  std::string sourceVersion;
  UpdateFolders folders;
  /// The first archive, when the run installs it first (always for `FirstExtract`).
  std::optional<std::string> archive;
  Extract extract = Extract::All;
  /// Top folders that a part extraction or a part check covers; an empty name covers all.
  std::vector<std::string> folderFilter;
  int maxTasks = 6;
  int64_t maxBytesPerSecond = 0;

  /// True when the path lies in one of `folderFilter`'s folders, or there is no filter.
  bool Covers(std::string_view path) const;
};

/// Throws `UpdateFailure` with a module code for a malformed document or a kind of run this
/// library does not carry out.
UpdateConfig ParseUpdateConfig(std::string_view text);
