#pragma once

#include <memory>
#include <string>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// One thing that a bundle or the built-in resources hold: its name, its kind and its bytes.
/// Typed assets (templates, text, clips, sounds, videos) derive from it; a kind the engine does
/// not decode itself (a picture) stays a plain asset for the layer that knows it. Unloading a
/// bundle with its assets destroys them: they then test false through every `Ref`.
namespace Engine {

class TextureSlot;

class Asset : public Object {
 public:
  HOST_ONLY Asset(std::string name, std::string kind, Bytes bytes);
  ~Asset() override;

  bool IsAlive() const override { return alive_; }

  /// The name without folders or extensions: "core" for "scripts/core.lua.txt".
  const std::string& Name() const { return name_; }
  /// "text", "template", "clip", "controller", "sound", "video", "picture" or "bytes".
  const std::string& Kind() const { return kind_; }
  /// The path inside its bundle or below the built-in resources.
  const std::string& Path() const { return path_; }
  const Bytes& Data() const { return bytes_; }
  /// The bytes as a text.
  std::string Text() const;

  /// Marks the asset destroyed; what holds it keeps memory but no longer an asset.
  HOST_ONLY void Destroy() { alive_ = false; }
  HOST_ONLY void SetPath(std::string path) { path_ = std::move(path); }
  /// Where the texture decoded from this picture is found again (`Texture::OfPicture`); none for
  /// an asset of another kind.
  HOST_ONLY const std::shared_ptr<TextureSlot>& PictureSlot() const { return pictureSlot_; }

 private:
  friend class AssetCache;

  std::string name_;
  std::string kind_;
  std::string path_;
  Bytes bytes_;
  std::shared_ptr<TextureSlot> pictureSlot_;
  bool alive_ = true;
  // Set while the cache of the built-in resources knows this asset without holding it.
  bool cached_ = false;
};

}  // namespace Engine
