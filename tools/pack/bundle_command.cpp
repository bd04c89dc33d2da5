#include "pack/bundle_command.h"

#include <fmt/core.h>
#include <zip.h>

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
#include "base/scope_exit.h"
#include "base/strings.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string from;
  std::string to;
  std::string manifest = "Android";
};

struct Source {
  std::string kind;
  std::string name;
  fs::path folder;
  std::vector<std::string> files;
  std::vector<std::string> dependencies;
};

bool IsClean(const std::string& path) {
  if (!Files::StaysInside(path)) return false;
  for (const std::string& part : Strings::Split(path, "/")) {
    if (part.empty() || part == ".") return false;
  }
  return true;
}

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
    if (item.is_directory()) continue;
    const std::string path = fs::relative(item.path(), folder).generic_string();
    // A link could pull any file of the building machine into a shipped bundle.
    if (item.is_symlink() || !item.is_regular_file() || !IsClean(path)) {
      throw ArgumentError(fmt::format("{} cannot be part of a bundle", item.path().string()));
    }
    if (path == "bundle.json") {
      source.dependencies = DependenciesOf(item.path());
    } else {
      source.files.push_back(path);
    }
  }
  std::sort(source.files.begin(), source.files.end());
  return source;
}

// Writes beside the target and renames, so a reader never sees half a bundle.
void WriteZip(const fs::path& file,
              const std::vector<std::pair<std::string, std::string>>& fromFiles,
              const std::string& extraName, const std::string& extraContent) {
  fs::create_directories(file.parent_path());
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
    // A fixed time keeps the bundle the same from build to build.
    zip_file_set_mtime(archive, index, 315532800, 0);
  };
  for (const auto& [name, path] : fromFiles) {
    add(name, zip_source_file(archive, path.c_str(), 0, -1));
  }
  if (!extraName.empty()) {
    add(extraName, zip_source_buffer(archive, extraContent.data(), extraContent.size(), 0));
  }
  if (zip_close(archive) != 0) throw FileError(fmt::format("cannot write {}", temporary));
  closed = true;
  fs::rename(temporary, file);
}

void MakeBundles(const Options& options) {
  const fs::path from = fs::absolute(options.from).lexically_normal();
  const fs::path to = fs::absolute(options.to).lexically_normal();
  if (!fs::is_directory(from)) throw ArgumentError(options.from + " is not a folder");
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
  std::map<std::string, const Source*> byName;
  for (const Source& source : sources) {
    if (source.name == options.manifest || !byName.emplace(source.name, &source).second) {
      throw ArgumentError(fmt::format("there are two bundles named {}", source.name));
    }
  }
  Json bundles = Json::object();
  for (const Source& source : sources) {
    for (const std::string& dependency : source.dependencies) {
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
    WriteZip(to / source.kind / source.name, files, "", "");
  }
  WriteZip(to / "Module" / options.manifest, {}, "AssetBundleManifest.json",
           WriteJson(Json{{"bundles", bundles}}));
  std::printf("bundles: %zu and the manifest %s in %s\n", sources.size(), options.manifest.c_str(),
              to.c_str());
}

}  // namespace

void AddBundleCommand(CLI::App& app) {
  auto options = std::make_shared<Options>();
  CLI::App* command =
      app.add_subcommand("bundle", "Makes the asset bundles and their manifest bundle.");
  command->add_option("--from", options->from, "one folder per kind, one folder per bundle in it")
      ->required();
  command->add_option("--to", options->to, "the folder to write the bundles into")->required();
  command->add_option("--manifest", options->manifest, "the manifest bundle's name");
  command->callback([options] { MakeBundles(*options); });
}
