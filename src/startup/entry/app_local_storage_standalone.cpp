/*
 * Holds the texts in one JSON object, which OnCreate fills from the file and SaveStorage writes
 * out whole. IsStore checks the parsed file first, so GetItem can read a loaded value as a string
 * without testing its type.
 */
#include "startup/entry/app_local_storage_standalone.h"

#include <filesystem>

#include "base/files.h"
#include "core/services/farm_debugger.h"

namespace {

// An empty object passes, while {"a":1} fails because its value is a number.
bool IsStore(const Json& parsed) {
  if (!parsed.is_object()) return false;
  for (const auto& [key, value] : parsed.items()) {
    if (!value.is_string()) return false;
  }
  return true;
}

}  // namespace

std::string AppLocalStorage_Standalone::get_LocalStorageJsonFileName() {
  static const std::string path = (std::filesystem::current_path() / "localStorage.json").string();
  return path;
}

void AppLocalStorage_Standalone::OnCreate() {
  const std::string file = get_LocalStorageJsonFileName();
  _localStorageJson = Json::object();
  if (!Files::Exists(file)) {
    SaveStorage();
    return;
  }
  const std::string text = Files::ReadText(file);
  // An empty file counts as an empty store: it is neither set aside nor rewritten here.
  if (text.empty()) return;
  try {
    Json parsed = ParseJson(text);
    // Thrown inside the try so that a wrong shape takes the same recovery path as a FormatError
    // from parsing.
    if (!IsStore(parsed)) throw FormatError("it is not an object of texts");
    _localStorageJson = std::move(parsed);
  } catch (const FormatError& failure) {
    const std::string aside = Files::SetAside(file);
    FarmDebugger::LogWarning("localStorage.json is damaged (" + std::string(failure.what()) +
                             "); kept as " + aside + ", starting empty");
    SaveStorage();
  }
}

void AppLocalStorage_Standalone::SetItem(const std::string& key, const std::string& value) {
  _localStorageJson[key] = value;
  SaveStorage();
}

std::string AppLocalStorage_Standalone::GetItem(const std::string& key) {
  const auto found = _localStorageJson.find(key);
  return found == _localStorageJson.end() ? "" : found->get<std::string>();
}

void AppLocalStorage_Standalone::RemoveItem(const std::string& key) {
  if (_localStorageJson.erase(key) > 0) SaveStorage();
}

void AppLocalStorage_Standalone::SaveStorage() {
  Files::WriteAtomically(get_LocalStorageJsonFileName(), WriteJson(_localStorageJson));
}
