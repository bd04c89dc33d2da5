#include "pack/release_command.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/sha256.h"
#include "base/strings.h"
#include "pack/zip_writer.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string from;
  std::string to;
  std::string version;
  std::string firstArchive;
  std::string app;
  std::string appVersion;
  std::string minAppVersion;
};

struct Entry {
  std::string path;
  uint64_t size;
  std::string sha256;
};

// X.Y.Z or X.Y.Z.N, each part a number below 65536.
std::string ResourceVersion(const std::string& text) {
  std::vector<std::string> parts = Strings::Split(text, ".");
  if (parts.size() == 3) parts.push_back("1");
  if (parts.size() != 4) throw ArgumentError(fmt::format("\"{}\" is not a version", text));
  for (const std::string& part : parts) {
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) {
      throw ArgumentError(fmt::format("\"{}\" is not a version", text));
    }
    Strings::Parse<uint16_t>(part);
  }
  return fmt::format("{}.{}.{}.{}", parts[0], parts[1], parts[2], parts[3]);
}

// X.Y.Z only.
std::string AppVersion(const std::string& text) {
  if (Strings::Split(text, ".").size() != 3) {
    throw ArgumentError(fmt::format("\"{}\" is not an application version", text));
  }
  const std::string full = ResourceVersion(text);
  return full.substr(0, full.rfind('.'));
}

bool IsClean(const std::string& path) {
  if (!Files::StaysInside(path)) return false;
  for (const std::string& part : Strings::Split(path, "/")) {
    if (part.empty() || part == ".") return false;
  }
  return true;
}

std::vector<Entry> Collect(const std::string& from) {
  if (!fs::is_directory(from)) throw ArgumentError(from + " is not a folder");
  std::vector<Entry> entries;
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(from)) {
    if (item.is_directory()) continue;
    const std::string path = fs::relative(item.path(), from).generic_string();
    if (!item.is_regular_file() || !IsClean(path)) {
      throw ArgumentError(fmt::format("{} cannot be part of a release", item.path().string()));
    }
    if (path == "filelist.json")
      throw ArgumentError("the release's own filelist.json is made here");
    entries.push_back({path, item.file_size(), Sha256OfFile(item.path())});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.path < b.path; });
  return entries;
}

Json ListOf(const std::string& version, const std::vector<Entry>& entries) {
  Json files = Json::array();
  for (const Entry& entry : entries) {
    files.push_back({{"path", entry.path}, {"size", entry.size}, {"sha256", entry.sha256}});
  }
  return {{"version", version}, {"files", std::move(files)}};
}

void MakeRelease(const Options& options) {
  const std::string version = ResourceVersion(options.version);
  const fs::path from = fs::absolute(options.from).lexically_normal();
  const fs::path to = fs::absolute(options.to).lexically_normal();
  if (Strings::Contains(to.generic_string() + "/", from.generic_string() + "/")) {
    throw ArgumentError("the release cannot lie inside its own content");
  }
  const std::vector<Entry> entries = Collect(from);
  for (const Entry& entry : entries) {
    const fs::path target = to / entry.path;
    fs::create_directories(target.parent_path());
    fs::copy_file(from / entry.path, target, fs::copy_options::overwrite_existing);
  }
  Json list = ListOf(version, entries);
  if (!options.firstArchive.empty()) {
    std::vector<std::pair<std::string, std::string>> files;
    files.reserve(entries.size());
    for (const Entry& entry : entries) files.emplace_back(entry.path, (from / entry.path).string());
    WriteZip(options.firstArchive, files, {{"filelist.json", WriteJson(list)}});
  }
  if (!options.app.empty()) {
    if (options.appVersion.empty()) throw ArgumentError("--app needs --app-version");
    const std::string name = fs::path(options.app).filename();
    const std::string path = "app/" + name;
    fs::create_directories(to / "app");
    fs::copy_file(options.app, to / path, fs::copy_options::overwrite_existing);
    list["app"] = {{"version", AppVersion(options.appVersion)},
                   {"min_version",
                    AppVersion(options.minAppVersion.empty() ? "0.0.0" : options.minAppVersion)},
                   {"path", path},
                   {"size", fs::file_size(options.app)},
                   {"sha256", Sha256OfFile(options.app)}};
  }
  // The list goes last: a server never offers a release whose files are not all there.
  Files::WriteAtomically((to / "filelist.json").string(), WriteJson(list));
  std::printf("release %s: %zu files in %s\n", version.c_str(), entries.size(), to.c_str());
}

}  // namespace

void AddReleaseCommand(CLI::App& app) {
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("release", "Makes a release tree for an update server.");
  command->add_option("--from", options->from, "the resource files, at their installed paths")
      ->required();
  command->add_option("--to", options->to, "the release tree to write")->required();
  command->add_option("--version", options->version, "X.Y.Z or X.Y.Z.N")->required();
  command->add_option("--first-archive", options->firstArchive,
                      "also write the archive that ships in the application package");
  command->add_option("--app", options->app, "an application package to offer");
  command->add_option("--app-version", options->appVersion, "its version, X.Y.Z");
  command->add_option("--min-app-version", options->minAppVersion,
                      "older applications must update, X.Y.Z");
  command->callback([options] { MakeRelease(*options); });
}
