#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/callback.h"
#include "core/assets/ab_type.h"
#include "core/services/mono_singleton.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/scene/routine.h"
#include "engine/type_names.h"
#include "reflect/hotfix.h"

/// The registry of loaded asset bundles and the only owner of them: it reads the manifest, loads
/// bundles with what they depend on, joins concurrent requests for one `Hero` or `Other` bundle,
/// gives assets by address ("bundle#asset") and unloads bundles by name. There is no reference
/// counting: a bundle stays until somebody unloads it. `Initialize` comes first, since it makes
/// the table. A bundle name that would lead out of its folder is refused like a missing file.
/// Requests run as routines on this component; main thread only.
class HOTFIXABLE AssetBundleManager : public RuvuZuve::MonoSingleton<AssetBundleManager> {
 public:
  using AssetResponse = Callback<void(Ref<Engine::Asset>)>;

  /// Keeps both callbacks (each runs at most once) and reads the manifest unless it was read.
  void Initialize(const Action& onMainABComplete, const Action& onMainABError);
  void Initialize();
  /// Takes the opened manifest bundle, or nothing, and finishes `Initialize`.
  void LoadMainABManifestFunc(const Ref<Engine::Bundle>& main);
  void LoadMainABError();

  /// Loads the bundle (a `Module` with its dependencies); an already loaded one answers at once.
  void LoadAssetBundleAsync(ABType aBType, const std::string& abname, const Action& successResponse,
                            const Action& errorResponse);
  Engine::Routine _StartLoadAssetBundleAsync(ABType aBType, std::string abname,
                                             Action successResponse, Action errorResponse);
  /// The bundles that a `Module` request loads, dependencies first, none already loaded.
  std::vector<std::string> _GetAllBundlesName(const std::string& abname);
  /// Opens one bundle from its file and enters it; a failure leaves it out of the table.
  Engine::Routine _LoadAssetBundleAsync(ABType aBType, std::string abName);
  /// Downloads one bundle from the address of its file and enters it.
  Engine::Routine _WebGLLoadAssetBundleAsync(ABType aBType, std::string abName,
                                             Action errorResponse);

  /// True when the request joined a load under way; otherwise marks the name as under way.
  bool CheckABOnLoading(const std::string& ABName, const Action& successResponse,
                        const Action& errorResponse);
  /// Ends a load under way: type 0 runs the joined success callbacks, 1 the error ones.
  void CallLoadABFunc(const std::string& ABname, int type);

  void LoadedAssetBundles_Add(const std::string& name, const Ref<Engine::Bundle>& assetBundle);
  void LoadedAssetBundles_Remove(const std::string& name, bool unloadAssets);
  bool LoadedAssetBundles_Check(const std::string& name);
  Ref<Engine::Bundle> LoadedAssetBundles_Get(const std::string& name);

  std::string GetBundleFile(ABType type, const std::string& abName);
  /// The pieces of an address split at every "#": the bundle name, then the asset name.
  std::vector<std::string> GetAssetName(const std::string& name);

  /// The asset of that address whose type is T, or nothing.
  template <class T>
  GENERIC_HOOK(Engine::Asset)
  Ref<T> LoadAsset(const std::string& name);
  /// The same, handed to `successResponse` once loaded; nothing is called when the bundle is not
  /// loaded.
  template <class T>
  GENERIC_HOOK(Engine::Asset)
  void LoadAssetAsync(const std::string& name, const Callback<void(Ref<T>)>& successResponse);

  /// The routine of `LoadAssetAsync`: the bundle `names[0]` loads its asset `names[1]` of that
  /// type and hands it over, or nothing.
  Engine::Routine _LoadAssetAsync(std::vector<std::string> names, std::string typeName,
                                  AssetResponse successResponse);

  /// Unloads one bundle by name; `onComplete` runs either way.
  void AssetBundleDispose(const std::string& ABName, bool unloadAssets, bool resourcesUnLoadAndGC,
                          const Action& onComplete);
  /// Each loaded name followed by ", "; "" before the first `Initialize`.
  std::string GetAllLoadedAssetBundles();

  std::string _BundlesPath;
  Ref<Engine::BundleManifest> _Manifest;
  std::optional<std::map<std::string, Ref<Engine::Bundle>>> _LoadedAssetBundles;
  Action _onMainABComplete;
  Action _onMainABError;
  std::vector<std::string> _loadingAB;
  std::map<std::string, std::vector<Action>> _loadingABSuccessFuncList;
  std::map<std::string, std::vector<Action>> _loadingABErrorFuncList;

 private:
  /// The asset at the address, found by type name, or nothing after the warning.
  Ref<Engine::Asset> FindAsset(const std::string& name, const std::string& typeName);
  /// Starts the routine that hands the asset over; false after the warning.
  bool StartAssetLoad(const std::string& name, const std::string& typeName,
                      const AssetResponse& response);
};

/// The type name by which a bundle finds an asset of type T; "" finds any.
template <class T>
std::string AssetTypeName() {
  if constexpr (std::is_same_v<T, Engine::Asset>) {
    return "";
  } else {
    return Engine::SimpleTypeName(typeid(T));
  }
}

template <class T>
Ref<T> AssetBundleManager::LoadAsset(const std::string& name) {
  // The hook by hand: a script's asset is given as a T, or nothing.
  if (::Reflect::kSlot<&AssetBundleManager::LoadAsset<Engine::Asset>>.IsSet()) [[unlikely]] {
    if (auto result =
            ::Reflect::RunHotfix<&AssetBundleManager::LoadAsset<Engine::Asset>>(this, name)) {
      return result.Take().template As<T>();
    }
  }
  return FindAsset(name, AssetTypeName<T>()).template As<T>();
}

template <class T>
void AssetBundleManager::LoadAssetAsync(const std::string& name,
                                        const Callback<void(Ref<T>)>& successResponse) {
  const AssetResponse asAsset = [successResponse](Ref<Engine::Asset> asset) {
    if (successResponse) successResponse(asset.template As<T>());
  };
  HOTFIX_GENERIC(AssetBundleManager, LoadAssetAsync<Engine::Asset>, name, asAsset);
  StartAssetLoad(name, AssetTypeName<T>(), asAsset);
}
