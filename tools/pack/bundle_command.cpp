/*
 * Packs a tree of folders, kind by kind and bundle by bundle, into one zip per bundle plus a
 * manifest zip that lists them. Collect gathers and checks the files of one bundle; MakeBundles
 * collects all of them before it writes any, because names and dependencies can only be checked
 * against the full list. Bad input ends the command with an ArgumentError.
 */
#include "pack/bundle_command.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "pack/zip_writer.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string from;
  std::string to;
  std::string manifest = "Android";
};

// One bundle as found on disk. `files` holds paths relative to `folder`, with forward slashes,
// which also become the names in the zip.
struct Source {
  std::string kind;
  std::string name;
  fs::path folder;
  std::vector<std::string> files;
  std::vector<std::string> dependencies;
};

// Besides paths that leave the folder, refuses empty and "." parts, as in "a//b" or "./a", so that
// a file has one spelling.
bool IsClean(const std::string& path) {
  if (!Files::StaysInside(path)) return false;
  for (const std::string& part : Strings::Split(path, "/")) {
    if (part.empty() || part == ".") return false;
  }
  return true;
}

// A missing "dependencies" means none. A document that is not an object gives a null value here
// and fails the list check like any other wrong type.
std::vector<std::string> DependenciesOf(const fs::path& file) {
  const Json document = ParseJson(Files::ReadText(file.string()));
  const Json list = document.is_object() ? document.value("dependencies", Json::array()) : Json();
  if (!list.is_array() ||
      !std::all_of(list.begin(), list.end(), [](const Json& item) { return item.is_string(); })) {
    throw ArgumentError(fmt::format("{}: \"dependencies\" is not a list of names", file.string()));
  }
  return list.get<std::vector<std::string>>();
}

Source Collect(const std::string& kind, const fs::path& folder) {
  Source source{kind, folder.filename().string(), folder, {}, {}};
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(folder)) {
    // A link to a folder also counts as a directory here. It is skipped, and the iterator does not
    // follow it by default.
    if (item.is_directory()) continue;
    const std::string path = fs::relative(item.path(), folder).generic_string();
    // A link could pull any file of the building machine into a shipped bundle.
    if (item.is_symlink() || !item.is_regular_file() || !IsClean(path)) {
      throw ArgumentError(fmt::format("{} cannot be part of a bundle", item.path().string()));
    }
    // Only the file at the top of the bundle describes it, and it is not packed. A
    // "sub/bundle.json" is packed like any other file.
    if (path == "bundle.json") {
      source.dependencies = DependenciesOf(item.path());
    } else {
      source.files.push_back(path);
    }
  }
  // Directory order is unspecified; sorting gives the same order for the same files on every run.
  std::sort(source.files.begin(), source.files.end());
  return source;
}

void MakeBundles(const Options& options) {
  const fs::path from = fs::absolute(options.from).lexically_normal();
  const fs::path to = fs::absolute(options.to).lexically_normal();
  if (!fs::is_directory(from)) throw ArgumentError(options.from + " is not a folder");
  // The name becomes a file name below "Module", so it must not carry a path.
  if (!Files::IsPlainName(options.manifest)) {
    throw ArgumentError(fmt::format("\"{}\" cannot name the manifest bundle", options.manifest));
  }
  std::vector<Source> sources;
  std::vector<fs::path> kinds;
  for (const fs::directory_entry& kind : fs::directory_iterator(from)) {
    if (kind.is_directory()) kinds.push_back(kind.path());
  }
  std::sort(kinds.begin(), kinds.end());
  for (const fs::path& kind : kinds) {
    std::vector<fs::path> bundles;
    for (const fs::directory_entry& bundle : fs::directory_iterator(kind)) {
      if (bundle.is_directory()) bundles.push_back(bundle.path());
    }
    std::sort(bundles.begin(), bundles.end());
    for (const fs::path& bundle : bundles) sources.push_back(Collect(kind.filename(), bundle));
  }
  // Holds pointers into `sources`, which must not grow from here on.
  std::map<std::string, const Source*> byName;
  for (const Source& source : sources) {
    // Names are unique across kinds, because the manifest lists bundles by name alone: "a" under
    // two kinds is refused. The manifest's own name is taken as well.
    if (source.name == options.manifest || !byName.emplace(source.name, &source).second) {
      throw ArgumentError(fmt::format("there are two bundles named {}", source.name));
    }
  }
  Json bundles = Json::object();
  for (const Source& source : sources) {
    for (const std::string& dependency : source.dependencies) {
      // A bundle may name any other one, whatever its kind or place in the order, but not itself.
      if (!byName.contains(dependency) || dependency == source.name) {
        throw ArgumentError(fmt::format("the bundle {} needs {}, which is no other bundle",
                                        source.name, dependency));
      }
    }
    bundles[source.name] = {{"kind", source.kind}, {"dependencies", source.dependencies}};
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& file : source.files) {
      files.emplace_back(file, (source.folder / file).string());
    }
    WriteZip(to / source.kind / source.name, files, {});
  }
  // Has no files from disk; its single entry is made from the text given here. It comes last, when
  // every bundle has been written.
  WriteZip(to / "Module" / options.manifest, {},
           {{"AssetBundleManifest.json", WriteJson(Json{{"bundles", bundles}})}});
  std::printf("bundles: %zu and the manifest %s in %s\n", sources.size(), options.manifest.c_str(),
              to.c_str());
}

}  // namespace

void AddBundleCommand(CLI::App& app) {
  // Shared, because the parser fills the fields and runs the callback after this function has
  // returned. The callback's copy keeps them alive until then.
  auto options = std::make_shared<Options>();
  CLI::App* command =
      app.add_subcommand("bundle", "Makes the asset bundles and their manifest bundle.");
  command->add_option("--from", options->from, "one folder per kind, one folder per bundle in it")
      ->required();
  command->add_option("--to", options->to, "the folder to write the bundles into")->required();
  command->add_option("--manifest", options->manifest, "the manifest bundle's name");
  command->callback([options] { MakeBundles(*options); });
}
