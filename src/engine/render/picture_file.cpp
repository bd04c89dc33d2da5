/*
 * Tells PNG, JPEG and SVG apart by content and reads the declared size without decoding any
 * pixels. Each format has its own parser, and the entry point checks the size they return against
 * the same limits. Every failure leaves through one function that throws a FileError beginning
 * with the path.
 */
#include "engine/render/picture_file.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "base/error.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

[[noreturn]] void Refuse(const std::string& path, std::string_view why) {
  throw FileError(fmt::format("{}: {}", path, why));
}

// The caller makes sure that the bytes exist and that the value fits an int. The two bytes 1 and
// 44 give 1 * 256 + 44 = 300.
int BigEndian(ByteView bytes, size_t at, size_t count) {
  int value = 0;
  for (size_t i = 0; i < count; ++i) value = value * 256 + bytes[at + i];
  return value;
}

// The 33 bytes are the signature (8), the chunk's length (4) and name (4), its data (13) and its
// checksum (4), so the reads at 16 and 20 stay inside.
PictureHeader Png(const std::string& path, ByteView content) {
  // The signature, the length and name of the first chunk, then width and height.
  if (content.size() < 33 || std::memcmp(content.data() + 12, "IHDR", 4) != 0) {
    Refuse(path, "the PNG picture is truncated or damaged");
  }
  // A set top bit would overflow the int in BigEndian, so it is refused before the conversion.
  if (content[16] & 0x80 || content[20] & 0x80) Refuse(path, "the PNG picture is damaged");
  return {PictureType::Png, BigEndian(content, 16, 4), BigEndian(content, 20, 4)};
}

PictureHeader Jpeg(const std::string& path, ByteView content) {
  // Segments follow each other until a start-of-frame gives the size.
  size_t at = 2;
  while (at + 4 <= content.size()) {
    if (content[at] != 0xFF) Refuse(path, "the JPEG picture is damaged");
    const int marker = content[at + 1];
    // Extra 0xFF bytes may pad the space before a marker; stepping by one makes the last of them
    // the marker's start.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const size_t length = BigEndian(content, at + 2, 2);
    // C4, C8 and CC lie in the range of frame markers but do not start a frame.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Marker, length and precision take 5 bytes, then come height and width with 2 each, which
      // makes 9. The height is stored first.
      if (at + 9 > content.size()) break;
      return {PictureType::Jpeg, BigEndian(content, at + 7, 2), BigEndian(content, at + 5, 2)};
    }
    // The length counts its own two bytes but not the marker, so a segment of length 16 advances
    // by 18.
    if (length < 2) Refuse(path, "the JPEG picture is damaged");
    at += 2 + length;
  }
  Refuse(path, "the JPEG picture is truncated or damaged");
}

// The number of an attribute of the root element, such as width="64" or width="64px".
double SvgNumber(std::string_view tag, std::string_view name) {
  // The leading space keeps "stroke-width=" from matching "width".
  const std::string key = fmt::format(" {}=", name);
  const size_t found = tag.find(key);
  if (found == std::string_view::npos) return -1;
  size_t at = found + key.size();
  if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return -1;
  ++at;
  double value = -1;
  const auto [end, error] = std::from_chars(tag.data() + at, tag.data() + tag.size(), value);
  if (error != std::errc()) return -1;
  const std::string_view rest(end, tag.data() + tag.size() - end);
  // Only a bare number or one in px is accepted; width="100%" leaves "%" here and gives -1.
  if (!rest.starts_with("\"") && !rest.starts_with("'") && !rest.starts_with("px")) return -1;
  return value;
}

PictureHeader Svg(const std::string& path, std::string_view text) {
  const size_t start = text.find("<svg");
  // The tag must also close inside the text passed in, which is at most the first 4096 bytes of
  // the file.
  const size_t end = start == std::string_view::npos ? start : text.find('>', start);
  if (end == std::string_view::npos) Refuse(path, "the SVG picture has no complete <svg> element");
  std::string tag(text.substr(start, end - start));
  for (char& c : tag) {
    // Attributes may stand on separate lines, while SvgNumber looks for a plain space before the
    // name.
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  const double width = SvgNumber(tag, "width");
  const double height = SvgNumber(tag, "height");
  // Written as negations so that NaN, which from_chars can parse, is refused along with -1 and 0.
  if (!(width > 0) || !(height > 0)) {
    Refuse(path, "the SVG picture must give its width and height in pixels");
  }
  // Checked while still a double, because infinity or 1e300 cannot be cast to int.
  if (width > Texture::kMaxSide || height > Texture::kMaxSide) {
    Refuse(path, fmt::format("the picture declares {} x {} pixels, more than {} a side", width,
                             height, Texture::kMaxSide));
  }
  // Part pixels round up: 64.2 becomes 65, while 64 stays 64.
  return {PictureType::Svg, static_cast<int>(width + 0.999), static_cast<int>(height + 0.999)};
}

}  // namespace

PictureHeader ReadPictureHeader(const std::string& path, ByteView content) {
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PictureHeader header{};
  if (content.size() >= 8 && std::memcmp(content.data(), kPng, 8) == 0) {
    header = Png(path, content);
  } else if (content.size() >= 3 && content[0] == 0xFF && content[1] == 0xD8 &&
             content[2] == 0xFF) {
    header = Jpeg(path, content);
  } else {
    const std::string_view text(reinterpret_cast<const char*>(content.data()),
                                std::min<size_t>(content.size(), 4096));
    if (text.find("<svg") == std::string_view::npos) {
      Refuse(path, "is not a PNG, JPEG or SVG picture");
    }
    header = Svg(path, text);
  }
  if (header.width <= 0 || header.height <= 0) Refuse(path, "the picture has no pixels");
  if (header.width > Texture::kMaxSide || header.height > Texture::kMaxSide) {
    Refuse(path, fmt::format("the picture declares {} x {} pixels, more than {} a side",
                             header.width, header.height, Texture::kMaxSide));
  }
  return header;
}

}  // namespace Engine
