#include "base/text_encoding.h"

#include <cerrno>

#include <iconv.h>

#include <fmt/core.h>

#include "base/error.h"
#include "base/scope_exit.h"

bool IsUtf8(std::string_view text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = at + text.size();
  while (at < end) {
    const unsigned char lead = *at;
    if (lead < 0x80) {
      ++at;
      continue;
    }
    int length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (end - at < length) return false;
    for (int i = 1; i < length; ++i) {
      if ((at[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (at[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    at += length;
  }
  return true;
}

std::string ConvertToUtf8(ByteView bytes, const std::string& encoding) {
  iconv_t converter = iconv_open("UTF-8", encoding.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    throw FormatError(fmt::format("the encoding \"{}\" cannot be converted to UTF-8", encoding));
  }
  const ScopeExit close([converter] { iconv_close(converter); });
  std::string out(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
  size_t inLeft = bytes.size();
  size_t written = 0;
  // After the input, one call with none flushes a stateful encoding's closing sequence.
  bool flushing = false;
  for (;;) {
    char* to = out.data() + written;
    size_t outLeft = out.size() - written;
    const size_t done = flushing ? iconv(converter, nullptr, nullptr, &to, &outLeft)
                                 : iconv(converter, &in, &inLeft, &to, &outLeft);
    written = out.size() - outLeft;
    if (done == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      // EILSEQ for a byte of no character, EINVAL for a character cut off at the end.
      throw FormatError(
          fmt::format("the text is not {} at byte {}", encoding, bytes.size() - inLeft));
    }
    if (flushing) break;
    flushing = true;
  }
  out.resize(written);
  return out;
}
