#include "core/assets/persistent_assets_manager.h"

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "core/assets/net_work_texture_manager.h"
#include "core/assets/secret_store.h"
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"
#include "engine/device/folders.h"

namespace {

constexpr std::string_view kTokenKey = "access_token";
constexpr int kBrowserPlatform = 0;

std::string KindName(ABType type) {
  switch (type) {
    case ABType::Module:
      return "Module";
    case ABType::Hero:
      return "Hero";
    case ABType::Other:
      return "Other";
  }
  throw ArgumentError("no bundle kind " + std::to_string(static_cast<int>(type)));
}

// The relative folder of a picture below the pictures folder: what follows the one "/Assets/" of
// the URL, without its last part.
std::string RelativeFolder(const std::string& url) {
  std::vector<std::string> pieces;
  for (std::string& piece : Strings::Split(url, "/Assets/")) {
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  if (pieces.size() != 2) return "";
  std::vector<std::string> parts = Strings::Split(pieces[1], "/");
  parts.pop_back();
  std::string folder;
  for (size_t i = 0; i < parts.size(); ++i) folder += (i ? "/" : "") + parts[i];
  return folder;
}

std::string FileName(const std::string& url) { return std::string(Strings::AfterLast(url, '/')); }

// Refuses a URL whose folder or name would lead out of the pictures folder.
void CheckPicture(const std::string& url) {
  const std::string folder = RelativeFolder(url);
  const std::string relative = folder.empty() ? FileName(url) : folder + "/" + FileName(url);
  if (!Files::StaysInside(relative) || !Files::IsPlainName(FileName(url))) {
    throw FileError("the picture address \"" + url + "\" leads out of the pictures folder");
  }
}

// Keeps the sign-in token in the secret store, or removes it for an empty value. Like a setting, a
// token that cannot be kept does not stop the sign-in that brought it; the next start signs in
// again.
void KeepToken(const std::string& value) {
  const std::string key(kTokenKey);
  try {
    if (value.empty()) {
      SecretStore::Current().Remove(key);
    } else {
      SecretStore::Current().Set(key, value);
    }
  } catch (const FileError& failure) {
    FarmDebugger::LogError("The sign-in token was not saved: " + std::string(failure.what()));
  }
}

}  // namespace

std::string PersistentAssetsManager::get_PersistentDataPath() {
  HOTFIX(get_PersistentDataPath);
  return Engine::Folders::PersistentDataPath() + "/FarmAssetsData";
}

std::string PersistentAssetsManager::get_PersistentDataConfigName() {
  HOTFIX(get_PersistentDataConfigName);
  return "PersistentDataConfig.json";
}

std::string PersistentAssetsManager::get_PersistentDataConfigPath() {
  HOTFIX(get_PersistentDataConfigPath);
  return get_PersistentDataPath() + "/" + get_PersistentDataConfigName();
}

std::string PersistentAssetsManager::get_AssetsPath() {
  HOTFIX(get_AssetsPath);
  return get_PersistentDataPath() + "/Assets/";
}

std::string PersistentAssetsManager::get_PersistentSourceSavePath() {
  HOTFIX(get_PersistentSourceSavePath);
  return Engine::Folders::PersistentDataPath() + "/FarmUpdateSourceSave";
}

std::string PersistentAssetsManager::get_PersistentAssetsDataPath() {
  HOTFIX(get_PersistentAssetsDataPath);
  return get_PersistentSourceSavePath() + "/AssetsData";
}

std::string PersistentAssetsManager::get_ConfigPath() {
  HOTFIX(get_ConfigPath);
  return get_PersistentAssetsDataPath() + "/Config/";
}

std::string PersistentAssetsManager::get_AssetBundlesPath() {
  HOTFIX(get_AssetBundlesPath);
  return get_PersistentAssetsDataPath() + "/AssetBundles/";
}

void PersistentAssetsManager::OnCreate() {
  HOTFIX(OnCreate);
  const std::string path = get_PersistentDataConfigPath();
  FarmDebugger::Log("PersistentDataConfig path " + path);
  if (!Files::Exists(path)) {
    CreatConfig();
    return;
  }
  try {
    _Config = ParseJson(Files::ReadText(path));
  } catch (const FormatError& failure) {
    const std::string aside = Files::SetAside(path);
    FarmDebugger::LogError("The settings file is damaged (" + std::string(failure.what()) +
                           "); it was set aside as " + aside + " and the settings start afresh");
    CreatConfig();
    return;
  }
  // A token that an older client left in the plain file moves to the secret store.
  if (_Config.is_object() && _Config.contains("AppData") && _Config["AppData"].is_object() &&
      _Config["AppData"].contains(kTokenKey)) {
    const Json token = _Config["AppData"][std::string(kTokenKey)];
    if (!token.is_null()) KeepToken(TextForm(token));
    _Config["AppData"].erase(std::string(kTokenKey));
    Write();
  }
}

void PersistentAssetsManager::CreatConfig() {
  HOTFIX(CreatConfig);
  // The token is a stored key too, though it lies outside the file.
  KeepToken("");
  Files::CreateFolders(get_PersistentDataPath());
  _Config = Json::object({{"Creator", "KavoFarm"}});
  Write();
}

Json PersistentAssetsManager::Read() {
  HOTFIX(Read);
  return _Config;
}

void PersistentAssetsManager::Write() {
  HOTFIX(Write);
  // The settings stay in memory, and each write holds them all: a write that fails, on a full
  // disk say, is made good by the next one, and must not stop the caller that changed a setting.
  try {
    Files::WriteAtomically(get_PersistentDataConfigPath(), WriteJson(_Config));
  } catch (const FileError& failure) {
    FarmDebugger::LogError("The settings were not saved; the next change saves them again: " +
                           std::string(failure.what()));
  }
}

Json PersistentAssetsManager::SetAppData(const std::string& key, const std::string& value) {
  HOTFIX(SetAppData, key, value);
  if (!_Config.is_object()) _Config = Json::object();
  if (!_Config.contains("AppData") || !_Config["AppData"].is_object()) {
    _Config["AppData"] = Json::object();
  }
  if (key == kTokenKey) {
    KeepToken(value);
    _Config["AppData"].erase(key);
  } else {
    _Config["AppData"][key] = value;
  }
  Write();
  return _Config;
}

std::string PersistentAssetsManager::GetAppData(const std::string& key) {
  HOTFIX(GetAppData, key);
  if (key == kTokenKey) return SecretStore::Current().Get(key).value_or("");
  if (!_Config.is_object()) return "";
  const auto data = _Config.find("AppData");
  if (data == _Config.end() || !data->is_object()) return "";
  const auto value = data->find(key);
  return value == data->end() || value->is_null() ? "" : TextForm(*value);
}

Bytes PersistentAssetsManager::ReadConfig(const std::string& configHashName) {
  HOTFIX(ReadConfig, configHashName);
  return Files::ReadBytes(Files::JoinInside(get_ConfigPath(), configHashName));
}

std::string PersistentAssetsManager::GetAssetBundleFilePath(ABType type,
                                                            const std::string& abName) {
  HOTFIX(GetAssetBundleFilePath, type, abName);
  return Files::JoinInside(get_AssetBundlesPath() + KindName(type), abName);
}

std::string PersistentAssetsManager::GetFileDirectoryByUrl(const std::string& url) {
  HOTFIX(GetFileDirectoryByUrl, url);
  CheckPicture(url);
  return get_AssetsPath() + RelativeFolder(url);
}

std::string PersistentAssetsManager::GetFileNameByUrl(const std::string& url) {
  HOTFIX(GetFileNameByUrl, url);
  CheckPicture(url);
  return FileName(url);
}

void PersistentAssetsManager::CreatFileDir(const std::string& dir) {
  HOTFIX(CreatFileDir, dir);
  if (!Files::Exists(dir)) Files::CreateFolders(dir);
}

void PersistentAssetsManager::WriteSprite(const std::string& url, const Bytes& bytes) {
  HOTFIX(WriteSprite, url, bytes);
  if (FarmApplication::One()->GetPlatform() == kBrowserPlatform) {
    NetWorkTextureManager::One()->WriteSprite(url, bytes);
    return;
  }
  const std::string folder = GetFileDirectoryByUrl(url);
  CreatFileDir(folder);
  Files::WriteAtomically(folder + "/" + GetFileNameByUrl(url), AsText(bytes));
}

bool PersistentAssetsManager::CheckSprite(const std::string& url) {
  HOTFIX(CheckSprite, url);
  if (FarmApplication::One()->GetPlatform() == kBrowserPlatform) {
    return NetWorkTextureManager::One()->CheckSprite(url);
  }
  try {
    CheckPicture(url);
  } catch (const FileError&) {
    return false;
  }
  return Files::Exists(GetFileDirectoryByUrl(url) + "/" + GetFileNameByUrl(url));
}

Bytes PersistentAssetsManager::ReadSprite(const std::string& url) {
  HOTFIX(ReadSprite, url);
  if (FarmApplication::One()->GetPlatform() == kBrowserPlatform) {
    return NetWorkTextureManager::One()->ReadSprite(url);
  }
  return Files::ReadBytes(GetFileDirectoryByUrl(url) + "/" + GetFileNameByUrl(url));
}
