#pragma once

#include <string>

#include "reflect/hotfix.h"

/// The MD5 digest of a text, for the Lua game.
class HOTFIXABLE MD5Helper {
 public:
  MD5Helper() = default;

  /// The digest of the text's UTF-8 bytes as 32 lowercase hexadecimal digits.
  static std::string EncryptString(const std::string& str);
};
