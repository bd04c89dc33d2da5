#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nimbra/porvin/release_list.h"

/// The folders of one installation: the resource folder that the game reads, the temporary
/// folder where downloads and staged files wait, and the updater's own folder with its records.
struct UpdateFolders {
  std::string resources;
  std::string temp;
  std::string helvar;

  std::string Stage() const { return temp + "/stage"; }
  std::string Parts() const { return temp + "/parts"; }
  std::string Backup() const { return temp + "/backup"; }
};

/// Puts a new release in place of the old one as a whole. The staged files move into the
/// resource folder and the replaced or removed ones into a backup, under a journal; the record of
/// the installed release is rewritten last, and that write is the switch. A start that finds a
/// journal whose switch was not recorded moves everything back, so after a kill or a fault at any
/// step the resource folder holds the whole old release or the whole new one. Records hold no
/// absolute path: folders are kept relative to the updater's folder.
namespace ReleaseSwitch {

struct Installed {
  std::string id;
  std::string version;
  std::vector<ReleaseFile> files;
};

/// The installed release, or none when nothing was installed or the record is unreadable.
std::optional<Installed> ReadInstalled(const std::string& helvarFolder);

/// Switches to `target`: `puts` are paths staged in `folders.Stage()`, verified; `removes` are
/// paths of the old release that the new one lacks. On a failure it moves back what it moved and
/// rethrows.
void Apply(const UpdateFolders& folders, const ReleaseList& target,
           const std::vector<std::string>& puts, const std::vector<std::string>& removes);

/// Completes or undoes an interrupted switch; nothing when there is none. Throws `FileError`
/// when the disk refuses, leaving the journal for the next start.
void Recover(const std::string& helvarFolder);

}  // namespace ReleaseSwitch
