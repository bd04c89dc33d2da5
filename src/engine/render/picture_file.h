#pragma once

#include <string>

#include "base/bytes.h"
#include "reflect/annotations.h"

/// The checks that a picture file passes before it is decoded: its type from its first bytes (not
/// its name) and the size that it declares. A hostile file is refused here, by name, before the
/// decoder can be asked for a huge buffer.
namespace Engine {

enum class HOST_ONLY PictureType { Png, Jpeg, Svg };

struct HOST_ONLY PictureHeader {
  PictureType type;
  int width;
  int height;
};

/// The largest picture file that is read at all.
inline constexpr size_t kMaxPictureFileBytes = 64 * 1024 * 1024;

/// Reads the type and declared size of `content`; `path` only names the file in a `FileError`.
HOST_ONLY PictureHeader ReadPictureHeader(const std::string& path, ByteView content);

}  // namespace Engine
