#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

/// Texts in other encodings, made UTF-8 through the C library's converter. Any thread.

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
/// U+10FFFF).
bool IsUtf8(std::string_view text);

/// `bytes` in the encoding named `encoding` (any name the C library knows: "GB2312", "GBK",
/// "GB18030", "UTF-16LE", ...) as UTF-8. Throws `FormatError` naming the encoding when it cannot be
/// converted, or naming the offset of the first byte that is not of that encoding.
std::string ConvertToUtf8(ByteView bytes, const std::string& encoding);
