#pragma once

#include <string>

#include "base/bytes.h"
#include "base/json.h"
#include "core/assets/ab_type.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// The client's state on the device: the settings store (one JSON file of text keys and values,
/// read once when the manager is made and rewritten whole, atomically, on every change), the
/// folders under the persistent-data folder, the configuration files, the bundle files and the
/// downloaded pictures. The sign-in token under "access_token" lives in the `SecretStore`, never in
/// the file. Names that come from outside (URLs, bundle and configuration names) never lead out of
/// their folder. Main thread only.
class HOTFIXABLE PersistentAssetsManager : public RuvuZuve::MonoSingleton<PersistentAssetsManager> {
 public:
  std::string get_PersistentDataPath();
  std::string get_PersistentDataConfigName();
  std::string get_PersistentDataConfigPath();
  std::string get_AssetsPath();
  std::string get_PersistentSourceSavePath();
  std::string get_PersistentAssetsDataPath();
  std::string get_ConfigPath();
  std::string get_AssetBundlesPath();

  /// Starts the settings over with only "Creator" and writes the file.
  void CreatConfig();
  Json Read();
  /// Replaces the settings file. A failure leaves the old file and is logged, not thrown: the
  /// settings in memory hold the change, and the next write saves them all.
  void Write();
  /// Sets one key, writes the file and gives the document.
  Json SetAppData(const std::string& key, const std::string& value);
  /// The key's text; "" when it is not set.
  std::string GetAppData(const std::string& key);

  /// The configuration file's bytes; a `FileError` when it cannot be read.
  Bytes ReadConfig(const std::string& configHashName);
  std::string GetAssetBundleFilePath(ABType type, const std::string& abName);

  std::string GetFileDirectoryByUrl(const std::string& url);
  std::string GetFileNameByUrl(const std::string& url);
  void CreatFileDir(const std::string& dir);
  void WriteSprite(const std::string& url, const Bytes& bytes);
  bool CheckSprite(const std::string& url);
  Bytes ReadSprite(const std::string& url);

  /// Loads the settings.
  void OnCreate() override;

  Json _Config;
};
