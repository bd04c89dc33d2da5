#pragma once

#include <cstddef>
#include <string>

#include "base/bytes.h"
#include "engine/assets/asset_lookup.h"

/// Turns a file of a bundle or of the built-in resources into its typed asset, by its extension:
/// ".template.json" and ".scene.json" templates, ".clip.json" animation clips, ".controller.json"
/// state machines, ".wav" sounds, ".ogv" videos, ".txt", ".json", ".xml" and ".lua" texts, ".svg",
/// ".png" and ".jpg" pictures (left as plain assets), anything else plain bytes. A damaged file
/// gives a `FormatError` that names it.
namespace Engine {

/// No single asset may be larger; bundles and the resources refuse it before reading it.
inline constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;

/// "template", "clip", "controller", "sound", "video", "text", "picture" or "bytes".
std::string KindOfPath(const std::string& path);

/// The file name up to its first dot: "core" for "scripts/core.lua.txt".
std::string AssetNameOf(const std::string& path);

/// `where` names the bundle file or folder in messages.
Ref<Asset> DecodeAsset(const std::string& path, Bytes bytes, const AssetLookupHandle& lookup);

/// Whether an asset suits a type name ("" suits every asset).
bool AssetIsOfType(const Asset& asset, const std::string& typeName);

}  // namespace Engine
