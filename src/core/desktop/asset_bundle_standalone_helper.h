#pragma once

#include <string>

#include "base/bytes.h"
#include "base/callback.h"
#include "base/json.h"
#include "core/services/mono_singleton.h"
#include "engine/assets/bundle.h"
#include "engine/scene/routine.h"

/// The desktop build's cache of asset bundles, which Lua scripts fetch through it. Each bundle is
/// downloaded from the address that its kind's URL table gives and kept in the working directory's
/// folder "ab", one folder per kind (0 common, 1 hero, 2 other), with a JSON index per kind from
/// bundle name to the hash name (the file name) of the version stored. A bundle whose table still
/// names the stored hash loads from disk; any other is downloaded, checked to open as a bundle,
/// and stored before its index entry is written. Bundles and indexes are replaced atomically; an
/// index that does not read counts as empty. Loaded bundles go to the caller, not to the
/// asset-bundle manager. A scene singleton without hotfix hooks; main thread only.
class AssetBundleStandaloneHelper : public RuvuZuve::MonoSingleton<AssetBundleStandaloneHelper> {
 public:
  using BundleResponse = Callback<void(const Ref<Engine::Bundle>&)>;

  /// Opens the cache.
  void OnCreate() override;

  /// Serves one request (`AsynAssetBundleRequest`) as a routine of the helper. A bundle found on
  /// disk is answered before this returns; a kind other than 0, 1 and 2 gets no answer at all.
  void AssetBundleRequest(int type, const std::string& abName,
                          const BundleResponse& successResponse, const Action& errorResponse);
  Engine::Routine AsynAssetBundleRequest(int type, std::string abName,
                                         BundleResponse successResponse, Action errorResponse);

  /// Creates the three folders and empty indexes that are missing, and reads the others.
  void InitAssetBundleLocalStorage();
  void SaveCommonJson();
  void SaveOtherJson();
  void SaveHeroJson();
  void SaveJsonFile(const std::string& fileName, const Json& jsonData);
  /// Replaces the file with the bytes, atomically; `type` is not used.
  void SaveAssetBundle(const std::string& fileName, const Bytes& bytes, int type);

  /// Deletes the whole cache, symbolic links as links, and opens it again empty. A failure shows
  /// "清除缓存失败" and signs the player out 1.5 seconds later; success shows "缓存清理成功".
  void ClearABCache();
  /// Deletes the folder with everything in it; false, after the failure was reported, when
  /// something stayed.
  bool DeleteFolderForClear(const std::string& folderPath);

  /// Fixed from the working directory when the helper is first made.
  static inline std::string ABSavePathForStandalone;
  static inline std::string ABCommonPath;
  static inline std::string ABOtherPath;
  static inline std::string ABHeroPath;
  static inline std::string CommonABJsonFileName;
  static inline std::string OtherABJsonFileName;
  static inline std::string HeroABJsonFileName;

  Json _commonABJson = Json::object();
  Json _heroABJson = Json::object();
  Json _otherABJson = Json::object();
};
