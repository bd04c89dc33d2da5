#pragma once

#include <functional>
#include <string>

#include "reflect/annotations.h"

/// Where the sound channels' switches are kept: the settings store. The client installs the
/// store's reader and writer at start-up; until then, and in tests that install nothing, the
/// switches live in memory. Main thread.
class HOST_ONLY SoundSettings {
 public:
  using Reader = std::function<std::string(const std::string& key)>;
  using Writer = std::function<void(const std::string& key, const std::string& value)>;

  static void Install(Reader reader, Writer writer);
  /// "" for a key never set.
  static std::string Get(const std::string& key);
  static void Set(const std::string& key, const std::string& value);
};
