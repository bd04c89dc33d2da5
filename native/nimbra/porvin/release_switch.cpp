/*
 * Moves a staged release into the live resource folder so that a kill between steps leaves a state
 * which the next start can complete or undo. Apply writes a journal, moves old files to the backup
 * and staged ones in, then writes the installed record with the journal's id. That record is the
 * turning point: Recover undoes the journal's changes while the ids differ and only tidies up once
 * they agree. Recover has to run before another Apply, which discards the old backup and replaces
 * the journal.
 */
#include "nimbra/porvin/release_switch.h"

#include <fmt/core.h>
#include <openssl/rand.h>

#include <filesystem>
#include <set>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "nimbra/porvin/disk.h"

namespace ReleaseSwitch {
namespace {

namespace fs = std::filesystem;

std::string JournalFile(const std::string& helvar) { return helvar + "/journal.json"; }
std::string InstalledFile(const std::string& helvar) { return helvar + "/installed.json"; }

std::string Absolute(const std::string& path) { return fs::absolute(path).lexically_normal(); }

// Relative paths keep the journal valid when the whole tree is moved: "/d/helvar" and "/d/res"
// give "../res", which ReadJournal joins and normalises again.
std::string RelativeTo(const std::string& path, const std::string& base) {
  return fs::path(Absolute(path)).lexically_relative(Absolute(base)).generic_string();
}

std::string NewId() {
  unsigned char bytes[12];
  RAND_bytes(bytes, sizeof bytes);
  std::string id;
  for (const unsigned char byte : bytes) id += fmt::format("{:02x}", byte);
  return id;
}

struct Change {
  std::string path;
  // True moves the staged file in; false only takes the live one away.
  bool put;
};

struct Journal {
  std::string id;
  UpdateFolders folders;
  std::vector<Change> changes;
};

// Undoes the changes from the last one back; each step can be repeated after a kill.
void RollBack(const Journal& journal) {
  const UpdateFolders& folders = journal.folders;
  std::set<std::string> touched;
  for (auto change = journal.changes.rbegin(); change != journal.changes.rend(); ++change) {
    const std::string live = Files::JoinInside(folders.resources, change->path);
    const std::string staged = Files::JoinInside(folders.Stage(), change->path);
    const std::string backup = Files::JoinInside(folders.Backup(), change->path);
    // A staged file that is gone has been moved in.
    if (change->put && !fs::exists(fs::symlink_status(staged)) &&
        fs::exists(fs::symlink_status(live))) {
      // Must come before the backup is put back, which would overwrite the new file and leave
      // nothing to stage. While the staged file is still there, the live one is the old version or
      // missing, and is left alone.
      Disk::Rename(live, staged);
    }
    if (fs::exists(fs::symlink_status(backup))) Disk::Rename(backup, live);
    touched.insert(fs::path(live).parent_path());
  }
  for (const std::string& folder : touched) {
    if (fs::is_directory(folder)) Disk::SyncFolder(folder);
  }
}

Journal ReadJournal(const std::string& helvar) {
  const Json document = ParseJson(Files::ReadText(JournalFile(helvar)));
  Journal journal;
  journal.id = document.at("id").get<std::string>();
  journal.folders.helvar = helvar;
  journal.folders.resources =
      (fs::path(helvar) / document.at("resources").get<std::string>()).lexically_normal();
  journal.folders.temp =
      (fs::path(helvar) / document.at("temp").get<std::string>()).lexically_normal();
  for (const Json& change : document.at("changes")) {
    journal.changes.push_back({change.at("path").get<std::string>(), change.at("put").get<bool>()});
    if (!IsCleanPath(journal.changes.back().path)) throw FormatError("the journal is damaged");
  }
  return journal;
}

void Finish(const Journal& journal) {
  // The journal goes first: without it no start looks for the backup, and a backup left by a kill
  // in between is cleared by the next Apply.
  Disk::Remove(JournalFile(journal.folders.helvar));
  Disk::Remove(journal.folders.Backup());
}

}  // namespace

std::optional<Installed> ReadInstalled(const std::string& helvarFolder) {
  const std::string file = InstalledFile(helvarFolder);
  if (!Files::Exists(file)) return std::nullopt;
  try {
    const Json document = ParseJson(Files::ReadText(file));
    Installed installed{document.at("id").get<std::string>(), "", {}};
    ReleaseList list = ParseReleaseList(Files::ReadText(file));
    installed.version = std::move(list.version);
    installed.files = std::move(list.files);
    return installed;
  } catch (const std::exception&) {
    // A damaged record counts as none, so Recover then undoes the switch that the journal
    // describes.
    return std::nullopt;
  }
}

void Apply(const UpdateFolders& folders, const ReleaseList& target,
           const std::vector<std::string>& puts, const std::vector<std::string>& removes) {
  Journal journal{NewId(), folders, {}};
  // Removals go first, so that an old file "a" is out of the way before a new "a/b" needs a folder
  // of that name.
  for (const std::string& path : removes) journal.changes.push_back({path, false});
  for (const std::string& path : puts) journal.changes.push_back({path, true});

  // RollBack takes a file in the backup for the old version of a live one, so leftovers of an
  // earlier switch must go before the new journal exists.
  Disk::Remove(folders.Backup());
  Json changes = Json::array();
  for (const Change& change : journal.changes) {
    changes.push_back({{"path", change.path}, {"put", change.put}});
  }
  Disk::CreateFolders(folders.helvar);
  Disk::CreateFolders(folders.resources);
  Disk::WriteAtomically(JournalFile(folders.helvar),
                        WriteJson({{"id", journal.id},
                                   {"resources", RelativeTo(folders.resources, folders.helvar)},
                                   {"temp", RelativeTo(folders.temp, folders.helvar)},
                                   {"changes", std::move(changes)}}));
  try {
    std::set<std::string> touched;
    for (const Change& change : journal.changes) {
      const std::string live = Files::JoinInside(folders.resources, change.path);
      const std::string backup = Files::JoinInside(folders.Backup(), change.path);
      if (fs::exists(fs::symlink_status(live))) Disk::Rename(live, backup);
      if (change.put) Disk::Rename(Files::JoinInside(folders.Stage(), change.path), live);
      touched.insert(fs::path(live).parent_path());
      touched.insert(fs::path(backup).parent_path());
    }
    // The renames are made durable before the record says that they happened; otherwise a power
    // loss could keep the record and lose a file.
    for (const std::string& folder : touched) {
      if (fs::is_directory(folder)) Disk::SyncFolder(folder);
    }
    Json record = ParseJson(WriteReleaseList(target));
    Json installed = {{"id", journal.id}};
    installed.insert(record.begin(), record.end());
    Disk::WriteAtomically(InstalledFile(folders.helvar), WriteJson(installed));
  } catch (...) {
    // Once the record names this switch it has happened, whatever failed after its rename.
    const std::optional<Installed> recorded = ReadInstalled(folders.helvar);
    if (!recorded || recorded->id != journal.id) {
      try {
        RollBack(journal);
        // Reached only after a full rollback; a kill before this step makes the next start repeat
        // it.
        Disk::Remove(JournalFile(folders.helvar));
      } catch (const std::exception&) {
        // The journal stays; the next start undoes the rest.
      }
      throw;
    }
  }
  try {
    Finish(journal);
  } catch (const FileError&) {
    // The switch is recorded; the next start clears what is left.
  }
}

void Recover(const std::string& helvarFolder) {
  if (!Files::Exists(JournalFile(helvarFolder))) return;
  Journal journal;
  try {
    journal = ReadJournal(helvarFolder);
  } catch (const FormatError&) {
    // Written atomically, so a damaged journal was never ours to replay.
    Disk::Remove(JournalFile(helvarFolder));
    return;
  } catch (const std::exception& failure) {
    throw FileError(fmt::format("the update journal is unreadable: {}", failure.what()));
  }
  const std::optional<Installed> installed = ReadInstalled(helvarFolder);
  // With "b2" in the journal and "a1" in the record, the switch stopped before it was recorded, so
  // its changes are undone. With "b2" in both, only the leftovers are cleared.
  if (!installed || installed->id != journal.id) RollBack(journal);
  Finish(journal);
}

}  // namespace ReleaseSwitch
