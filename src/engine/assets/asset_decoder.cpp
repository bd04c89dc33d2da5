/*
 * Chooses an asset's kind from its file name and hands the bytes to the parser of that kind.
 * `DecodeAsset` uses `KindOfPath` and `AssetNameOf` and passes the lookup on to templates and
 * state machines, which name other assets.
 */
#include "engine/assets/asset_decoder.h"

#include <fmt/format.h>

#include "base/strings.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/template.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/type_names.h"
#include "engine/video/video_clip.h"

namespace Engine {

std::string KindOfPath(const std::string& path) {
  // Only the file name is compared, in lower case, so "Scripts/Core.LUA" is a text whatever its
  // folder is called.
  const std::string lower = Strings::ToLowerAscii(Strings::AfterLast(path, '/'));
  const auto is = [&](std::string_view ending) { return lower.ends_with(ending); };
  // The longer endings and the manifest's name must be tested before ".json", or these files would
  // all count as texts.
  if (is(".template.json") || is(".scene.json")) return "template";
  if (is(".clip.json")) return "clip";
  if (is(".controller.json")) return "controller";
  if (lower == "assetbundlemanifest.json") return "manifest";
  if (is(".wav")) return "sound";
  if (is(".ogv")) return "video";
  if (is(".txt") || is(".json") || is(".xml") || is(".lua")) return "text";
  if (is(".svg") || is(".png") || is(".jpg") || is(".jpeg")) return "picture";
  return "bytes";
}

std::string AssetNameOf(const std::string& path) {
  const std::string_view file = Strings::AfterLast(path, '/');
  // Without a dot `find` gives `npos` and the whole file name is kept. Unlike the kind, the name
  // keeps its case.
  return std::string(file.substr(0, file.find('.')));
}

Ref<Asset> DecodeAsset(const std::string& path, Bytes bytes, const AssetLookupHandle& lookup) {
  const std::string kind = KindOfPath(path);
  const std::string name = AssetNameOf(path);
  // Exactly 64 MiB still passes. This check stands outside the `try` because its message already
  // holds the path, which the handler would add again.
  if (bytes.size() > kMaxAssetBytes) {
    throw FormatError(fmt::format("{} is too large ({} bytes)", path, bytes.size()));
  }
  try {
    if (kind == "template") return Template::Parse(name, path, std::move(bytes), lookup);
    if (kind == "clip") return AnimationClip::Parse(name, std::move(bytes));
    if (kind == "controller") return AnimatorController::Parse(name, std::move(bytes), lookup);
    if (kind == "manifest") return BundleManifest::Parse(name, std::move(bytes));
    if (kind == "sound") return AudioClip::Parse(name, std::move(bytes));
    if (kind == "video") return VideoClip::Parse(name, std::move(bytes));
    if (kind == "text") return New<TextAsset>(name, kind, std::move(bytes));
  } catch (const FormatError& failure) {
    // A template names its file itself.
    if (kind == "template") throw;
    throw FormatError(fmt::format("{}: {}", path, failure.what()));
  }
  // Pictures and unknown files arrive here with their bytes unmoved, since each move above belongs
  // to a branch that returns.
  return New<Asset>(name, kind, std::move(bytes));
}

bool AssetIsOfType(const Asset& asset, const std::string& typeName) {
  return typeName.empty() || IsOfTypeNamed(asset, typeName);
}

}  // namespace Engine
