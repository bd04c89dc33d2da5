#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
/// Pictures come from files (PNG, JPEG, SVG) or from pixels that other parts of the engine decoded.
/// A texture never changes once made, so anything derived from it (a filtered copy, an upload to a
/// display) can be cached by its identity. Any thread may read one; making one is not thread-bound.
///
/// A texture decoded from a picture file keeps the file's bytes, so that its pixels can go while
/// something else (the display) holds a copy of them, and be decoded again, the same, when read.
namespace Engine {

class Asset;
class Texture;

/// Where the one texture decoded from a picture asset is found again without being held: it is
/// there for as long as anything else holds it, so every image that shows the picture shares one
/// decoded copy and one upload to the display. Any thread.
class HOST_ONLY TextureSlot {
 public:
  TextureSlot() = default;
  TextureSlot(const TextureSlot&) = delete;
  TextureSlot& operator=(const TextureSlot&) = delete;

 private:
  friend class Texture;
  std::mutex mutex_;
  Texture* texture_ = nullptr;
};

/// A texture's pixels, held for as long as a reader uses them.
using TexturePixels = std::shared_ptr<const std::vector<std::uint32_t>>;

class Texture : public Object {
 public:
  /// The largest side that a picture may have; a file that declares more is refused unread.
  static constexpr int kMaxSide = 8192;

  HOST_ONLY Texture(int width, int height, std::vector<std::uint32_t> pixels);

  /// A texture of `width` × `height` from RGBA bytes, rows from the top. Throws `ArgumentError`
  /// when the sizes are out of range or the bytes do not match them.
  static Ref<Texture> FromPixels(int width, int height, const Bytes& rgba);

  /// Decodes a PNG, JPEG or SVG file. A missing, truncated, damaged or oversized file, or one of
  /// another type, raises `FileError` naming the file; nothing large is allocated before the
  /// declared size was checked.
  static Ref<Texture> Load(const std::string& path);
  /// Decodes a picture held in memory, as `Load` does; `path` names it in errors.
  HOST_ONLY static Ref<Texture> Decode(const std::string& path, const Bytes& content);
  /// The texture of a picture asset: the one already decoded from it while anything holds that,
  /// otherwise a new one decoded as `Decode` does. `path` names it in errors.
  HOST_ONLY static Ref<Texture> OfPicture(const Asset& picture, const std::string& path);

  ~Texture() override;

  int Width() const { return width_; }
  int Height() const { return height_; }

  /// The colour at (x, y) from the top left, each channel 0 to 1; transparent black outside.
  glm::vec4 GetPixel(int x, int y) const;

  /// Writes the texture as a PNG file.
  void SavePng(const std::string& path) const;

  /// Pixels as 0xAABBGGRR words (RGBA bytes in memory order on this machine), decoded again from
  /// the picture's file when they were let go.
  HOST_ONLY TexturePixels Pixels() const;

  /// Lets go of the pixels when they can be decoded again from the picture's file; readers that
  /// hold them keep them. Pixels made in memory stay.
  HOST_ONLY void ReleasePixels() const;
  /// Whether the texture holds its pixels now.
  HOST_ONLY bool HoldsPixels() const;

  /// A number that no other texture of the process has, for caches that must not take a new
  /// texture at a freed one's address for the old one.
  HOST_ONLY std::uint64_t Serial() const { return serial_; }

  /// Expires when the texture goes, on whichever thread lets go of it last, so that a cache of
  /// what was derived from it (an upload to a display) can let go of that at once rather than
  /// waiting for it to fall out of use.
  HOST_ONLY std::weak_ptr<const void> Lifetime() const { return lifetime_; }

 private:
  std::uint64_t serial_;
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
  struct Source;

  int width_;
  int height_;
  // The file's name and bytes, for a texture decoded from one.
  std::shared_ptr<const Source> source_;
  // The slot of the asset it was decoded from, which knows it until it goes.
  std::shared_ptr<TextureSlot> slot_;
  mutable std::mutex mutex_;
  mutable TexturePixels pixels_;
};

}  // namespace Engine
