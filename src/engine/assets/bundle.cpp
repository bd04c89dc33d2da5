/*
 * Reads a whole zip into memory under strict checks and decodes its entries on demand. `Open`
 * fills the raw entries, and the load methods turn a name into paths and pass each path to
 * `Decoded`, which parses an entry once and keeps the result. An asset that names others gets a
 * lookup that leads back into `LoadAsset` of the same bundle. The shared contents hold both maps,
 * and their lifetime also tells the lookups whether the bundle is still open.
 */
#include "engine/assets/bundle.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>

#include "base/files.h"
#include "base/scope_exit.h"
#include "base/strings.h"
#include "engine/assets/asset_decoder.h"
#include "engine/log.h"

namespace Engine {
namespace {

// Far above any real bundle of the game, and low enough that a hostile one cannot exhaust memory.
constexpr zip_int64_t kMaxEntries = 20000;
constexpr zip_uint64_t kMaxBundleBytes = zip_uint64_t{128} << 20;

std::string ZipProblem(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

}  // namespace

// Both maps are keyed by the path inside the zip. `raw` is complete once the bundle is open, while
// `decoded` grows with each first successful load. The maps are sorted, so a search by name meets
// its paths in a fixed order.
struct Bundle::Contents {
  std::string file;
  std::map<std::string, Bytes> raw;
  std::map<std::string, Ref<Asset>> decoded;
};

namespace {

// Finds assets beside a template or state machine in the same bundle while the bundle is open.
class BundleLookup : public AssetLookup {
 public:
  BundleLookup(Bundle* bundle, std::string file) : bundle_(bundle), file_(std::move(file)) {}

  Ref<Asset> Find(const std::string& name, const std::string& typeName) const override {
    // While the contents live the bundle is not yet destroyed, so it can be locked safely.
    const std::shared_ptr<void> contents = alive_.lock();
    if (!contents) return nullptr;
    const Ref<Bundle> bundle = Ref<Bundle>::Lock(bundle_);
    if (!bundle) return nullptr;
    return bundle->LoadAsset(name, typeName);
  }
  std::string Where() const override { return file_; }

  // Weak, so that an asset that held on to its lookup would not keep the contents alive after the
  // bundle let go of them.
  std::weak_ptr<void> alive_;

 private:
  // A plain pointer that may outlive the bundle, so it is used only after `alive_` could be
  // locked.
  Bundle* bundle_;
  std::string file_;
};

}  // namespace

Bundle::Bundle(std::string name) : name_(std::move(name)) {}

Bundle::~Bundle() = default;

Ref<Bundle> Bundle::Open(const std::string& path) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string problem = zip_error_strerror(&error);
    zip_error_fini(&error);
    // A file that cannot be found, opened or read is a `FileError`; any other code counts as
    // damage and becomes a `FormatError`.
    if (code == ZIP_ER_NOENT || code == ZIP_ER_OPEN || code == ZIP_ER_READ) {
      throw FileError(fmt::format("cannot open the bundle {}: {}", path, problem));
    }
    throw FormatError(fmt::format("the bundle {} is damaged: {}", path, problem));
  }
  // Closes the archive on every way out, the throws below included, and discards rather than
  // writes.
  const ScopeExit closeArchive([&] { zip_discard(archive); });
  const auto damaged = [&](const std::string& problem) {
    return FormatError(fmt::format("the bundle {} is damaged: {}", path, problem));
  };

  Ref<Bundle> bundle = New<Bundle>(std::string(Strings::AfterLast(path, '/')));
  auto contents = std::make_shared<Contents>();
  contents->file = path;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0 || count > kMaxEntries) throw damaged(fmt::format("{} entries", count));
  zip_uint64_t total = 0;
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) throw damaged(ZipProblem(archive));
    // The library marks in `valid` which fields it has filled, so the name and the size may be
    // used only after this test.
    const bool known = (stat.valid & ZIP_STAT_NAME) && (stat.valid & ZIP_STAT_SIZE);
    if (!known) throw damaged(fmt::format("entry {} has no name or size", index));
    const std::string name = stat.name;
    // Folder entries count towards the entry limit but hold no asset.
    if (name.ends_with('/')) continue;
    if (!Files::StaysInside(name) || Strings::Contains(name, "//")) {
      throw damaged(fmt::format("the entry \"{}\" leaves the bundle", name));
    }
    // The single size is tested before it is added, so the sum cannot overflow. Three entries of
    // 50 MiB bring the total to 50, 100 and 150 MiB, and the third is refused.
    if (stat.size > kMaxAssetBytes || (total += stat.size) > kMaxBundleBytes) {
      throw damaged(fmt::format("the entry {} is too large ({} bytes)", name, stat.size));
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
      throw damaged(fmt::format("the entry {} is encrypted", name));
    }
    if ((stat.valid & ZIP_STAT_COMP_METHOD) &&
        !zip_compression_method_supported(stat.comp_method, 0)) {
      throw damaged(fmt::format("the entry {} is compressed in an unknown way", name));
    }
    if (contents->raw.contains(name)) throw damaged(fmt::format("{} is there twice", name));
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry) throw damaged(fmt::format("{}: {}", name, ZipProblem(archive)));
    const ScopeExit closeEntry([&] { zip_fclose(entry); });
    Bytes bytes(stat.size);
    zip_uint64_t done = 0;
    // One read may give fewer bytes than asked for. A failure or an early end leaves `done` short,
    // which the check after the loop reports.
    while (done < stat.size) {
      const zip_int64_t read = zip_fread(entry, bytes.data() + done, stat.size - done);
      if (read <= 0) break;
      done += static_cast<zip_uint64_t>(read);
    }
    // The listed size bounds the read; an entry that holds more or less than it says is damaged,
    // and reading to its end makes the library check its checksum.
    std::uint8_t extra = 0;
    if (done != stat.size || zip_fread(entry, &extra, 1) != 0) {
      throw damaged(fmt::format("the entry {} does not hold its listed size", name));
    }
    contents->raw.emplace(name, std::move(bytes));
  }
  // The contents are handed over only when every entry has passed, so no half-read bundle gets
  // out.
  bundle->contents_ = std::move(contents);
  return bundle;
}

Ref<Bundle> Bundle::LoadFromFile(const std::string& path) {
  try {
    return Open(path);
  } catch (const Error& failure) {
    Log::Error(failure.what());
    return nullptr;
  }
}

Ref<LoadRequest> Bundle::LoadFromFileAsync(const std::string& path) {
  // The file is read right here, before the call returns; only the report waits. A failed load
  // gives a request with an empty bundle. The first argument is the place for an asset, the second
  // for a bundle.
  return LoadRequest::Finishing(nullptr, LoadFromFile(path));
}

std::vector<std::string> Bundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  if (!contents_) return names;
  for (const auto& [path, bytes] : contents_->raw) names.push_back(path);
  return names;
}

std::vector<std::string> Bundle::PathsNamed(const std::string& name) const {
  std::vector<std::string> paths;
  if (!contents_ || name.empty()) return paths;
  for (const auto& [path, bytes] : contents_->raw) {
    // "scripts/core.lua.txt" is found by its path, by "core.lua.txt" and by "core". Several paths
    // can share a name, which is why the callers go through them all and test the type.
    if (path == name || Strings::AfterLast(path, '/') == name || AssetNameOf(path) == name) {
      paths.push_back(path);
    }
  }
  return paths;
}

bool Bundle::Contains(const std::string& name) const { return !PathsNamed(name).empty(); }

Ref<Asset> Bundle::Decoded(const std::string& path) {
  // Needs an open bundle and a path that is in `raw`. The callers take their paths from
  // `PathsNamed` or `GetAllAssetNames`, which give none once the contents are gone.
  Contents& contents = *contents_;
  if (const auto found = contents.decoded.find(path); found != contents.decoded.end()) {
    return found->second;
  }
  auto lookup = std::make_shared<BundleLookup>(this, contents.file);
  lookup->alive_ = contents_;
  try {
    Ref<Asset> asset = DecodeAsset(path, contents.raw.at(path), lookup);
    asset->SetPath(path);
    // Stored only after decoding succeeded, so a damaged entry is tried and logged again at each
    // load.
    contents.decoded.emplace(path, asset);
    return asset;
  } catch (const Error& failure) {
    Log::Error(fmt::format("{}: {}", contents.file, failure.what()));
    return nullptr;
  }
}

Ref<Asset> Bundle::LoadAsset(const std::string& name, const std::string& typeName) {
  // Without this check a load after `Unload` would look like an unknown name, because `PathsNamed`
  // then finds nothing.
  if (unloaded_) Reflect::ThrowMissing(typeid(Bundle), true);
  for (const std::string& path : PathsNamed(name)) {
    // An asset of the wrong type does not end the search. With "hero.clip.json" and
    // "hero.controller.json", asking for the "AnimatorController" named "hero" decodes the clip
    // first, passes over it and returns the state machine.
    if (Ref<Asset> asset = Decoded(path); asset && AssetIsOfType(*asset.Get(), typeName)) {
      return asset;
    }
  }
  return nullptr;
}

Ref<LoadRequest> Bundle::LoadAssetAsync(const std::string& name, const std::string& typeName) {
  return LoadRequest::Finishing(LoadAsset(name, typeName), nullptr);
}

std::vector<Ref<Asset>> Bundle::LoadAllAssets(const std::string& typeName) {
  if (unloaded_) Reflect::ThrowMissing(typeid(Bundle), true);
  std::vector<Ref<Asset>> assets;
  for (const std::string& path : GetAllAssetNames()) {
    // Entries that fail to decode are logged by `Decoded` and left out, so one damaged asset does
    // not spoil the rest.
    if (Ref<Asset> asset = Decoded(path); asset && AssetIsOfType(*asset.Get(), typeName)) {
      assets.push_back(asset);
    }
  }
  return assets;
}

void Bundle::Unload(bool unloadAllLoadedObjects) {
  // Only the first call counts: after `Unload(false)` a later `Unload(true)` destroys nothing.
  if (unloaded_) return;
  unloaded_ = true;
  // Moving the contents out empties the member, and the lookups expire when this local goes. It
  // has to last through the loop below, which marks the decoded assets destroyed.
  const std::shared_ptr<Contents> contents = std::move(contents_);
  if (unloadAllLoadedObjects) {
    for (const auto& [path, asset] : contents->decoded) asset.Get()->Destroy();
  }
}

}  // namespace Engine
