#pragma once

#include <string>

#include "base/json.h"
#include "core/services/mono_singleton.h"

/// The desktop build's small key-value store: texts by key, kept whole in memory and in the file
/// "localStorage.json" of the working directory, which is rewritten atomically after every change
/// and read only when the store is made. A file that is not a JSON object of texts is set aside
/// beside itself with a warning, and the store starts empty. A scene singleton made on first use
/// from Lua; main thread.
class AppLocalStorage_Standalone : public RuvuZuve::MonoSingleton<AppLocalStorage_Standalone> {
 public:
  /// The file's path, fixed on first use.
  static std::string get_LocalStorageJsonFileName();

  void OnCreate() override;

  /// Adds or replaces the key's text and saves.
  void SetItem(const std::string& key, const std::string& value);
  /// The key's text, "" when it is not there.
  std::string GetItem(const std::string& key);
  /// Removes the key and saves when it is there.
  void RemoveItem(const std::string& key);
  void SaveStorage();

  Json _localStorageJson = Json::object();
};
