/*
 * Makes textures from pixels or picture files and manages how long their pixels stay in memory.
 * `Load` and `OfPicture` both go through `Decode`, which keeps the file's path and bytes as the
 * texture's source; with these, `ReleasePixels` can drop the pixels and `Pixels` can decode them
 * again. `mutex_` guards the pixels of one texture. The slot's own mutex guards the link from an
 * asset to its shared texture, which is a bare pointer that the destructor clears.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "base/error.h"
#include "base/files.h"
#include "engine/assets/asset.h"
#include "engine/render/picture_file.h"

namespace Engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

const char* DecoderName(PictureType type) {
  switch (type) {
    case PictureType::Png:
      return "PNG";
    case PictureType::Jpeg:
      return "JPG";
    case PictureType::Svg:
      return "SVG";
  }
  return "";
}

// Starts at 1. Relaxed order is enough because the numbers need only differ; they order no other
// memory.
std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

struct Texture::Source {
  std::string path;
  Bytes content;
};

Texture::Texture(int width, int height, std::vector<std::uint32_t> pixels)
    : serial_(NextSerial()), width_(width), height_(height) {
  // The sign tests come first because a negative side would turn into a huge number in the
  // `size_t` product. A size of zero with no pixels passes here, unlike in `FromPixels`.
  if (width_ < 0 || height_ < 0 || pixels.size() != static_cast<size_t>(width_) * height_) {
    throw ArgumentError("the pixels of a texture do not match its size");
  }
  pixels_ = std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels));
}

Ref<Texture> Texture::FromPixels(int width, int height, const Bytes& rgba) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    throw ArgumentError(fmt::format("a texture cannot be {} x {} pixels", width, height));
  }
  const size_t count = static_cast<size_t>(width) * height;
  if (rgba.size() != count * 4) {
    throw ArgumentError(
        fmt::format("{} x {} pixels need {} bytes, not {}", width, height, count * 4, rgba.size()));
  }
  std::vector<std::uint32_t> pixels(count);
  std::memcpy(pixels.data(), rgba.data(), rgba.size());
  return New<Texture>(width, height, std::move(pixels));
}

Ref<Texture> Texture::Load(const std::string& path) {
  std::error_code error;
  // Asks for the size first, so that an oversized file is refused before its bytes are read.
  // `Decode` checks again for callers that bring their own bytes.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) throw FileError(fmt::format("{}: cannot read the picture", path), error.value());
  if (size > kMaxPictureFileBytes) throw FileError(path + ": the picture file is too large");
  return Decode(path, Files::ReadBytes(path));
}

namespace {

// The picture's pixels, rows from the top. At most two copies of them are alive at once: the
// decoder's, and the converted one or the result.
std::vector<std::uint32_t> DecodePixels(const std::string& path, const Bytes& content, int& width,
                                        int& height) {
  const PictureHeader header = ReadPictureHeader(path, content);
  // The stream reads `content` in place, so the bytes must outlive the decoding. The 1 passed
  // below makes SDL_image close the stream, on failure as well.
  SDL_RWops* stream = SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()));
  Surface decoded(IMG_LoadTyped_RW(stream, 1, DecoderName(header.type)));
  if (!decoded)
    throw FileError(fmt::format("{}: cannot decode the picture: {}", path, IMG_GetError()));
  if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > Texture::kMaxSide ||
      decoded->h > Texture::kMaxSide) {
    throw FileError(path + ": the picture has an unusable size");
  }
  if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
    Surface converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted)
      throw FileError(fmt::format("{}: cannot convert the picture: {}", path, SDL_GetError()));
    // Frees the decoder's surface before the result is allocated, which keeps the limit of two
    // copies.
    decoded = std::move(converted);
  }
  width = decoded->w;
  height = decoded->h;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  SDL_LockSurface(decoded.get());
  // Copies row by row because a surface's pitch may be larger than its width times 4.
  for (int y = 0; y < height; ++y) {
    std::memcpy(pixels.data() + static_cast<size_t>(y) * width,
                static_cast<const std::uint8_t*>(decoded->pixels) + y * decoded->pitch,
                static_cast<size_t>(width) * 4);
  }
  SDL_UnlockSurface(decoded.get());
  return pixels;
}

}  // namespace

Ref<Texture> Texture::Decode(const std::string& path, const Bytes& content) {
  if (content.size() > kMaxPictureFileBytes) throw FileError(path + ": the picture is too large");
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels = DecodePixels(path, content, width, height);
  Ref<Texture> texture = New<Texture>(width, height, std::move(pixels));
  // Set before the texture is handed out and not changed afterwards, so other methods may read
  // `source_` freely.
  texture.Get()->source_ = std::make_shared<const Source>(Source{path, content});
  return texture;
}

Ref<Texture> Texture::OfPicture(const Asset& picture, const std::string& path) {
  const std::shared_ptr<TextureSlot>& slot = picture.PictureSlot();
  if (!slot) return Decode(path, picture.Data());
  // Held through the decoding, so a second thread that asks for the same picture waits and then
  // shares the result. If decoding throws, the slot stays as it was.
  const std::lock_guard lock(slot->mutex_);
  // A texture whose last reference went is still known until its destructor takes the lock.
  if (Ref<Texture> known = Ref<Texture>::Lock(slot->texture_)) return known;
  Ref<Texture> texture = Decode(path, picture.Data());
  texture.Get()->slot_ = slot;
  slot->texture_ = texture.Get();
  return texture;
}

Texture::~Texture() {
  if (!slot_) return;
  const std::lock_guard lock(slot_->mutex_);
  // Between the last reference going and this lock, `OfPicture` may have put a new texture in the
  // slot; the comparison keeps that one from being wiped.
  if (slot_->texture_ == this) slot_->texture_ = nullptr;
}

// The lock covers the decoding, so simultaneous readers decode once. Missing pixels imply a
// source, since `ReleasePixels` drops them only when there is one. The returned pointer shares
// ownership, so a later release does not pull the data from under its reader.
TexturePixels Texture::Pixels() const {
  const std::lock_guard lock(mutex_);
  if (!pixels_) {
    int width = 0;
    int height = 0;
    auto pixels = std::make_shared<const std::vector<std::uint32_t>>(
        DecodePixels(source_->path, source_->content, width, height));
    // `width_` and `height_` are fixed at construction and `GetPixel` indexes by them, so pixels
    // of another size must not be stored.
    if (width != width_ || height != height_) {
      throw FileError(source_->path + ": the picture decodes to another size than before");
    }
    pixels_ = std::move(pixels);
  }
  return pixels_;
}

void Texture::ReleasePixels() const {
  const std::lock_guard lock(mutex_);
  if (source_) pixels_.reset();
}

bool Texture::HoldsPixels() const {
  const std::lock_guard lock(mutex_);
  return pixels_ != nullptr;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  // Each call takes the lock, and the first after a release decodes the whole picture; loops do
  // better to hold `Pixels()` once.
  const std::uint32_t p = (*Pixels())[static_cast<size_t>(y) * width_ + x];
  // Unpacks from the low byte up: 0x80FF0000 is blue 1 with alpha 128 / 255 = 0.502.
  return glm::vec4(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, p >> 24) / 255.0f;
}

void Texture::SavePng(const std::string& path) const {
  if (width_ == 0 || height_ == 0) throw InvalidOperationError("an empty texture has no picture");
  const TexturePixels pixels = Pixels();
  // The surface borrows this memory instead of copying it; `pixels` is declared first and so
  // outlives it.
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels->data()),
                                                     width_, height_, 32, width_ * 4,
                                                     SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw FileError(fmt::format("{}: cannot write the picture: {}", path, SDL_GetError()));
  }
}

}  // namespace Engine
