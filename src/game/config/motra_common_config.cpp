/*
 * Holds one text between Initialize and Read; bytes are checked as UTF-8 before the assignment, so
 * a rejected buffer leaves the earlier text waiting.
 */
#include "game/config/motra_common_config.h"

#include "base/error.h"
#include "base/text_encoding.h"

void MotraCommonConfig::Initialize(const Bytes& bytes) {
  HOTFIX(Initialize, bytes);
  if (!IsUtf8(AsText(bytes))) throw FormatError("MotraCommonConfig.json is not UTF-8");
  data_s = std::string(AsText(bytes));
}

void MotraCommonConfig::Initialize(const std::string& s) {
  HOTFIX(Initialize, s);
  data_s = s;
}

std::optional<std::string> MotraCommonConfig::Read() {
  HOTFIX(Read);
  return std::exchange(data_s, std::nullopt);
}
