/*
 * Turns the JSON text of one run into an `UpdateConfig`, or throws `UpdateFailure` through
 * `Refuse`. The small readers are lenient: a section or member that is absent or has another type
 * reads as null, empty or the fallback. `ParseUpdateConfig` is the strict part: it picks the kind
 * of run from the sections present, then fills the folders from several possible places and
 * refuses when a needed value is still empty. Other code asks `Covers` whether a path falls under
 * the folder filter read here.
 */
#include "nimbra/porvin/update_config.h"

#include <fmt/core.h>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "nimbra/porvin/update_error.h"

namespace {

using namespace UpdateError;

// The pointer leads into `document`, so it is valid only while the document lives and stays
// unchanged.
const Json* Section(const Json& document, const char* name) {
  const auto found = document.find(name);
  return found != document.end() && found->is_object() ? &*found : nullptr;
}

std::string Text(const Json* section, const char* name) {
  if (!section) return "";
  const auto found = section->find(name);
  return found != section->end() && found->is_string() ? found->get<std::string>() : "";
}

// A number written as a string, such as "6", is not converted: it gives the fallback.
int64_t Number(const Json* section, const char* name, int64_t fallback) {
  if (!section) return fallback;
  const auto found = section->find(name);
  return found != section->end() && found->is_number_integer() ? found->get<int64_t>() : fallback;
}

// Items that are not strings are skipped, so the result can be shorter than the array.
std::vector<std::string> Texts(const Json* section, const char* name) {
  std::vector<std::string> texts;
  if (!section) return texts;
  const auto found = section->find(name);
  if (found == section->end() || !found->is_array()) return texts;
  for (const Json& item : *found) {
    if (item.is_string()) texts.push_back(item.get<std::string>());
  }
  return texts;
}

[[noreturn]] void Refuse(Detail detail, const std::string& why) {
  throw UpdateFailure(Module(kVersionManager, detail), why);
}

// The packaged archive: where the platform named it, else beside the resource folder's first
// copy, which the client places there under the archive's name with ".res" appended.
std::string ArchivePath(const Json& firstExtract) {
  const auto list = firstExtract.find("filelist");
  if (list == firstExtract.end() || !list->is_array() || list->empty()) {
    Refuse(kMissingArchive, "the first extraction names no archive");
  }
  const Json& entry = list->front();
  const std::string path = Text(&entry, "filepath");
  // The named path wins only if a file is there; otherwise the name and folder below decide.
  if (!path.empty() && Files::IsFile(path)) return path;
  const std::string name = Text(&entry, "filename");
  // The name becomes part of a path, so anything but a plain file name is refused before the join.
  if (!Files::IsPlainName(name)) Refuse(kMalformedConfig, "the archive's name is malformed");
  std::string folder = Text(&firstExtract, "m_wzq_res_save_path");
  if (folder.empty()) folder = Text(&firstExtract, "m_wzq_extract_path");
  return fmt::format("{}/{}.res", folder, name);
}

}  // namespace

// Folders match on whole path parts: the filter "ab" covers "ab" and "ab/x" but not "abc/x".
bool UpdateConfig::Covers(std::string_view path) const {
  if (folderFilter.empty()) return true;
  for (const std::string& folder : folderFilter) {
    if (folder.empty() || path == folder ||
        (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/')) {
      return true;
    }
  }
  return false;
}

UpdateConfig ParseUpdateConfig(std::string_view text) {
  Json document;
  try {
    document = ParseJson(text);
  } catch (const FormatError& failure) {
    Refuse(kMalformedConfig, failure.what());
  }
  if (!document.is_object()) Refuse(kMalformedConfig, "the configuration is not an object");
  if (document.contains("subpatch_info_list")) {
    Refuse(kUnsupportedKind, "quick updates and sub-patches are not carried out");
  }
  UpdateConfig config;
  const Json* basic = Section(document, "basic_version");
  const Json* first = Section(document, "first_extract");
  const Json* program = Section(document, "basic_diffupdata");
  const Json* source = Section(document, "full_diff");
  const Json* check = Section(document, "filelist_check");
  const std::vector<std::string> servers = Texts(basic, "m_server_url_list");
  // Only the first server is used. Its trailing slashes go because callers join paths with a slash
  // of their own.
  config.serverUrl = servers.empty() ? "" : servers.front();
  while (config.serverUrl.ends_with('/')) config.serverUrl.pop_back();
  config.appVersion = Text(basic, "m_cur_app_version_str");
  config.sourceVersion = Text(basic, "m_cur_src_version_str");

  // The section that supplies the target folder and the task limit; it can be null when only a
  // first extraction is described.
  const Json* last = program ? program : source ? source : check;
  // An extraction type makes the whole run a first extraction, even beside other sections. Without
  // the type, `first_extract` only names an archive to install before the run's own work.
  if (first && first->contains("m_extract_type")) {
    config.kind = UpdateConfig::Kind::FirstExtract;
    const int64_t type = Number(first, "m_extract_type", 1);
    // The range is checked before the cast, so `extract` holds only a named value.
    if (type < 1 || type > 3) Refuse(kUnsupportedKind, "unknown kind of first extraction");
    config.extract = static_cast<UpdateConfig::Extract>(type);
    if (config.extract == UpdateConfig::Extract::Part) {
      // A missing or empty list leaves the filter empty, and `Covers` then accepts every path.
      config.folderFilter = Texts(first, "m_need_extract_dir_list");
    }
  } else if (program) {
    config.kind = UpdateConfig::Kind::Program;
  } else if (source) {
    config.kind = UpdateConfig::Kind::Source;
  } else if (check) {
    config.kind = UpdateConfig::Kind::Check;
    if (Number(check, "m_filelist_check_type", 1) == 2) {
      config.folderFilter = Texts(check, "m_need_extract_dir_list");
    }
  } else {
    Refuse(kUnsupportedKind, "the configuration describes no kind of run");
  }
  if (first) config.archive = ArchivePath(*first);

  config.folders.resources = Text(last, "m_file_extract_path");
  if (config.folders.resources.empty())
    config.folders.resources = Text(first, "m_wzq_extract_path");
  if (config.folders.resources.empty()) {
    config.folders.resources = Text(basic, "m_version_json_save_path");
  }
  config.folders.temp = Text(&document, "log_save_path");
  if (config.folders.temp.empty()) config.folders.temp = Text(program, "m_diff_temp_path");
  config.folders.helvar = Text(&document, "helvar_path");
  if (config.folders.resources.empty() || config.folders.temp.empty() ||
      config.folders.helvar.empty()) {
    Refuse(kMalformedConfig, "the configuration lacks a folder");
  }
  // A first extraction takes its files from the archive, so it alone may lack a server.
  if (config.kind != UpdateConfig::Kind::FirstExtract && config.serverUrl.empty()) {
    Refuse(kMalformedConfig, "the configuration names no update server");
  }
  // Clamped while still 64 bits wide, so a huge value cannot wrap in the cast: 0 gives 1, 100
  // gives 32, and no value gives 6.
  config.maxTasks = static_cast<int>(std::clamp<int64_t>(Number(last, "m_max_dl_task", 6), 1, 32));
  config.maxBytesPerSecond = std::max<int64_t>(Number(program, "m_nMaxDownloadSpeed", 0), 0);
  return config;
}
