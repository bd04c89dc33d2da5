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

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint32_t> pixels)
    : serial_(NextSerial()), width_(width), height_(height), pixels_(std::move(pixels)) {
  if (width_ < 0 || height_ < 0 || pixels_.size() != static_cast<size_t>(width_) * height_) {
    throw ArgumentError("the pixels of a texture do not match its size");
  }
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
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) throw FileError(fmt::format("{}: cannot read the picture", path), error.value());
  if (size > kMaxPictureFileBytes) throw FileError(path + ": the picture file is too large");
  return Decode(path, Files::ReadBytes(path));
}

Ref<Texture> Texture::Decode(const std::string& path, const Bytes& content) {
  if (content.size() > kMaxPictureFileBytes) throw FileError(path + ": the picture is too large");
  const PictureHeader header = ReadPictureHeader(path, content);

  SDL_RWops* stream = SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()));
  Surface decoded(IMG_LoadTyped_RW(stream, 1, DecoderName(header.type)));
  if (!decoded)
    throw FileError(fmt::format("{}: cannot decode the picture: {}", path, IMG_GetError()));
  if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxSide || decoded->h > kMaxSide) {
    throw FileError(path + ": the picture has an unusable size");
  }
  Surface converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!converted)
    throw FileError(fmt::format("{}: cannot convert the picture: {}", path, SDL_GetError()));
  const int width = converted->w;
  const int height = converted->h;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  SDL_LockSurface(converted.get());
  for (int y = 0; y < height; ++y) {
    std::memcpy(pixels.data() + static_cast<size_t>(y) * width,
                static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch,
                static_cast<size_t>(width) * 4);
  }
  SDL_UnlockSurface(converted.get());
  return New<Texture>(width, height, std::move(pixels));
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  const std::uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
  return glm::vec4(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, p >> 24) / 255.0f;
}

void Texture::SavePng(const std::string& path) const {
  if (width_ == 0 || height_ == 0) throw InvalidOperationError("an empty texture has no picture");
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels_.data()),
                                                     width_, height_, 32, width_ * 4,
                                                     SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw FileError(fmt::format("{}: cannot write the picture: {}", path, SDL_GetError()));
  }
}

}  // namespace Engine
