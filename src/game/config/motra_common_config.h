#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/json.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// "MotraCommonConfig.json", a text that only the Lua game reads and that is handed out once.
/// Main thread only.
class HOTFIXABLE MotraCommonConfig : public RuvuZuve::MonoSingleton<MotraCommonConfig> {
 public:
  void Initialize(const Bytes& bytes);
  void Initialize(const std::string& s);
  /// The kept text, which is then forgotten; none after the first call.
  std::optional<std::string> Read();

  std::optional<std::string> data_s;
  Json data = Json::object();
};
